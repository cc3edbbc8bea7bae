/*
 * Paints the game screen with its board and player corners still empty, and draws single label
 * letters. DrawGameScreen works from back to front on one Display: the backdrop covers everything,
 * the frame goes over it, the cells fill the frame's opening, and the counters and player corners
 * follow. Positions come from the cell geometry and kPlayerSlots, so the artwork lines up with
 * whatever else uses those tables. Helpers that build one part from several shapes rely on the
 * same overpainting, with shadows and filled areas first and outlines last.
 */
#include <algorithm>

#include "screen/geometry.h"
#include "tools/art/letters.h"
#include "tools/art/screens.h"

namespace truv {

namespace {

// Indexed directly by player or slot number, 1 to 4; entry 0 just keeps the numbering from 1.
constexpr Colour kPlayerColours[5] = {0, ega::kLightRed, ega::kYellow, ega::kLightGreen,
                                      ega::kLightCyan};
// Spans from the first cell's top-left corner to the last cell's bottom-right, both included, so
// the frame and the text centring follow the cell geometry.
constexpr Rect kBoard = {CellLeft(1), CellTop(1), CellRight(8), CellBottom(8)};
constexpr int kFrameWidth = 12;
constexpr int kPanelLeft = 398;

void DrawBackdrop(Display& display) {
  display.FilledBox(0, 0, Display::kWidth - 1, Display::kHeight - 1, ega::kBlue);
  // A quiet pattern of dots, so the blue does not look like a missing picture.
  for (int y = 3; y < Display::kHeight; y += 8) {
    // Every second row of dots starts 4 pixels further right: y = 3 begins at x = 2, y = 11 at x =
    // 6, y = 19 at x = 2 again.
    for (int x = (y / 8) % 2 * 4 + 2; x < Display::kWidth; x += 8) {
      display.Pixel(x, y, ega::kLightBlue);
    }
  }
}

void DrawTitle(Display& display) {
  const char* title = "TRUV REVERSI V1.0";
  constexpr Colour kShadow[6] = {ega::kBlack, ega::kBlack, ega::kBlack,
                                 ega::kBlack, ega::kBlack, ega::kBlack};
  constexpr Colour kGlow[6] = {ega::kYellow,   ega::kYellow, ega::kLightRed,
                               ega::kLightRed, ega::kRed,    ega::kRed};
  // Centred over the board, not the whole screen. The 17 characters at scale 3 are (17 * 6 - 1) *
  // 3 = 303 pixels wide.
  const int x = (kBoard.left + kBoard.right) / 2 - BlockTextWidth(title, 3) / 2;
  // The shadow goes first, 2 pixels right and down, so the coloured letters cover all but its
  // edge.
  DrawBlockText(display, x + 2, 5, title, 3, 3, kShadow);
  DrawBlockText(display, x, 3, title, 3, 3, kGlow);
}

// Below the prompt box, out of the way of everything the game writes.
void DrawTagline(Display& display) {
  const char* tagline = "TWO TO FOUR PLAYERS  AT ONE PC OR BY MAIL";
  constexpr Colour kCyanRows[6] = {ega::kLightCyan, ega::kLightCyan, ega::kLightCyan,
                                   ega::kCyan,      ega::kCyan,      ega::kCyan};
  const int x = (kBoard.left + kBoard.right) / 2 - BlockTextWidth(tagline, 1) / 2;
  DrawBlockText(display, x, 340, tagline, 1, 1, kCyanRows);
}

void DrawBoardFrame(Display& display) {
  const Rect outer = {kBoard.left - kFrameWidth, kBoard.top - kFrameWidth,
                      kBoard.right + kFrameWidth, kBoard.bottom + kFrameWidth};
  // The drop shadow is the outer rectangle moved by 4 pixels; the wood painted next leaves only a
  // strip on the right and below.
  display.FilledBox(outer.left + 4, outer.top + 4, outer.right + 4, outer.bottom + 4, ega::kBlack);
  FillWoodFrame(display, outer, kBoard);
  // Light top-left edges make the outer rim look raised; the inner bevel swaps the two colours, so
  // the board looks sunk into the wood.
  Bevel(display, outer, ega::kYellow, ega::kRed);
  Bevel(display, {kBoard.left - 2, kBoard.top - 2, kBoard.right + 2, kBoard.bottom + 2}, ega::kRed,
        ega::kYellow);
  display.Box(kBoard.left - 1, kBoard.top - 1, kBoard.right + 1, kBoard.bottom + 1, ega::kBlack);
}

// Black cells; each has a green rim just inside its edges, so the cursor and the hint
// frames, drawn on the edges and erased in black, never eat into the grid.
void DrawCells(Display& display) {
  // Clears the gaps between the cells as well, which the rims drawn below do not reach.
  display.FilledBox(kBoard.left, kBoard.top, kBoard.right, kBoard.bottom, ega::kBlack);
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      display.Box(CellLeft(col) + 1, CellTop(row) + 1, CellRight(col) - 1, CellBottom(row) - 1,
                  ega::kGreen);
    }
  }
}

void DrawSideCounters(Display& display) {
  for (int player = 1; player <= 4; ++player) {
    // Halfway between the screen's left edge and the outer edge of the frame. The four centres lie
    // 30, 90, 150 and 210 pixels below the top of the board.
    const int cx = (kBoard.left - kFrameWidth) / 2;
    const int cy = kBoard.top + 30 + (player - 1) * 60;
    FillDisc(display, cx + 2, cy + 2, 14, ega::kBlack);
    display.Circle(cx, cy, 14, ega::kWhite);
    // The fill spreads from the centre up to the white ring, over shadow and backdrop alike, so
    // the ring must be drawn first and be closed.
    display.FloodFill(cx, cy, kPlayerColours[player], ega::kWhite);
  }
}

void DrawPanelDivider(Display& display) {
  display.Line(kPanelLeft, 0, kPanelLeft, Display::kHeight - 1, ega::kLightBlue);
  display.Line(kPanelLeft + 1, 0, kPanelLeft + 1, Display::kHeight - 1, ega::kBlack);
}

void DrawPortraitFrame(Display& display, int slot) {
  const Point at = kPlayerSlots[slot].standard_picture;
  // One pixel outside the portrait on each side: the picture covers at.x to at.x + kPortraitWidth
  // - 1, so drawing it later leaves the coloured outline standing.
  const Rect frame = {at.x - 1, at.y - 1, at.x + kPortraitWidth, at.y + kPortraitHeight};
  display.FilledBox(frame.left, frame.top, frame.right, frame.bottom, ega::kBlack);
  display.Box(frame.left, frame.top, frame.right, frame.bottom, kPlayerColours[slot]);
}

void DrawLabelPlate(Display& display, int slot) {
  const Point at = kPlayerSlots[slot].name_label;
  // The right edge is held to the last screen column, for a label too close to the border to have
  // its full margin.
  const Rect plate = {at.x - 3, at.y - 3, std::min(at.x + kLabelWidth + 2, Display::kWidth - 1),
                      at.y + kLabelHeight};
  display.FilledBox(plate.left, plate.top, plate.right, plate.bottom, ega::kBlack);
  Bevel(display, plate, ega::kDarkGrey, ega::kLightBlue);
}

void DrawTurnMarker(Display& display, int slot) {
  const Point seed = kPlayerSlots[slot].turn_marker_seed;
  FillDisc(display, seed.x, seed.y, kMarkerRadius + 2, ega::kDarkGrey);
  FillDisc(display, seed.x, seed.y, kMarkerRadius, ega::kBlack);
  // The ring comes last so that neither disc can cut into it.
  display.Circle(seed.x, seed.y, kMarkerRadius, ega::kWhite);
}

void DrawPlayerCorners(Display& display) {
  DrawPanelDivider(display);
  for (int slot = 1; slot <= 4; ++slot) {
    DrawPortraitFrame(display, slot);
    DrawLabelPlate(display, slot);
    DrawTurnMarker(display, slot);
  }
}

}  // namespace

void DrawGameScreen(Display& display) {
  // DrawBackdrop fills the whole screen, so anything drawn before it would be lost; new parts
  // belong after it.
  display.SetMode();
  DrawBackdrop(display);
  DrawTitle(display);
  DrawTagline(display);
  DrawBoardFrame(display);
  DrawCells(display);
  DrawSideCounters(display);
  DrawPlayerCorners(display);
}

void DrawLabelLetter(Display& display, char letter, int x, int y) {
  display.FilledBox(x, y, x + kLabelLetterWidth - 1, y + kLabelLetterHeight - 1, ega::kBlack);
  const LetterRows rows = LetterShape(letter);
  for (int row = 0; row < kLetterHeight; ++row) {
    for (int col = 0; col < kLetterWidth; ++col) {
      // Bit 4 is the leftmost column, so a row of binary 10001 lights columns 0 and 4.
      if ((rows[row] >> (kLetterWidth - 1 - col)) & 1)
        display.Pixel(x + col, y + row, ega::kWhite);
    }
  }
}

}  // namespace truv
