/*
 * Draws the board's counters and marks, the prompt box and the players' speech tails and turn
 * markers, with positions taken from the geometry constants. Page 1 holds the one saved copy of
 * the screen, so a second SaveScreen replaces the first.
 */
#include "screen/drawing.h"

#include "platform/display.h"
#include "screen/geometry.h"

namespace truv {

namespace {

constexpr Colour kWhite = 15;

}  // namespace

void SaveScreen(Display& display) {
  display.CopyPage(0, 1);
}

void RestoreScreen(Display& display) {
  display.CopyPage(1, 0);
}

void DrawCounter(Display& display, int row, int col, int colour) {
  const Point centre = CounterCentre(row, col);
  // The fill starts 11 pixels left of the centre, inside the radius of 14: for row 1, column 1 the
  // centre is (95, 54) and the seed (84, 54).
  const Point seed = CounterSeed(row, col);
  display.CircleFilledFrom(centre.x, centre.y, kCounterRadius, kWhite, seed.x, seed.y,
                           static_cast<Colour>(colour));
}

void DrawCounters(Display& display, const Board& board, std::span<const int, 6> colours) {
  for (int row = 1; row <= kBoardSide; ++row) {
    for (int col = 1; col <= kBoardSide; ++col) {
      const int value = CellValue(board.At(row, col));
      if (value > 0)
        DrawCounter(display, row, col, colours[static_cast<std::size_t>(value)]);
    }
  }
}

void DrawMoveMark(Display& display, int row, int col) {
  const Point centre = CounterCentre(row, col);
  display.Circle(centre.x, centre.y, kMoveMarkRadius, kWhite);
}

void DrawCellFrame(Display& display, int row, int col, int colour) {
  // Neighbouring cells share an edge, so this also recolours theirs: column 1 ends at x = 110,
  // where column 2 begins.
  display.Box(CellLeft(col), CellTop(row), CellRight(col), CellBottom(row),
              static_cast<Colour>(colour));
}

void DrawPromptBox(Display& display) {
  display.FilledBox(kPromptLeft, kPromptTop, kPromptRight, kPromptBottom, 0);
  display.Box(kPromptLeft, kPromptTop, kPromptRight, kPromptBottom, 15);
  display.Box(kPromptLeft - 1, kPromptTop - 1, kPromptRight + 1, kPromptBottom + 1, 7);
  display.Box(kPromptLeft + 1, kPromptTop + 1, kPromptRight - 1, kPromptBottom - 1, 7);
  // The outermost frame, 2 pixels out, spans (3, 283) to (422, 334); saving what lies under the
  // box must cover that much.
  display.Box(kPromptLeft - 2, kPromptTop - 2, kPromptRight + 2, kPromptBottom + 2, 8);
  display.Box(kPromptLeft + 2, kPromptTop + 2, kPromptRight - 2, kPromptBottom - 2, 8);
}

void DrawSpeechTail(Display& display, int slot) {
  if (slot < 1 || slot > 4)
    return;
  const Point from = kPlayerSlots[slot].tail_start;
  const Point to = kPlayerSlots[slot].tail_end;
  for (int t = 0; t <= 10; ++t)
    display.Line(from.x, from.y + t, to.x, to.y + t, 0);
  for (const int t : {0, 1, 10, 11})
    display.Line(from.x, from.y + t, to.x, to.y + t, kWhite);
}

void FillTurnMarker(Display& display, int slot, int colour) {
  // Keeps the index inside kPlayerSlots and off its unused entry 0.
  if (slot < 1 || slot > 4)
    return;
  const Point seed = kPlayerSlots[slot].turn_marker_seed;
  display.FloodFill(seed.x, seed.y, static_cast<Colour>(colour), kWhite);
}

}  // namespace truv
