// What the rest of the game relies on in the pictures that truv-art draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/table_drawing.h"
#include "screen/drawing.h"
#include "screen/geometry.h"
#include "screen/image.h"
#include "screen/pictures.h"
#include "support/test_rig.h"

namespace truv {
namespace {

// Also the border colour at which the probing fills stop.
constexpr Colour kWhite = 15;
constexpr Colour kProbe = 13;  // a colour the probing fills paint with

struct Box {
  int left, top, right, bottom;  // included
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  // Since edges are included, boxes sharing a single row or column of pixels meet, while one
  // ending at x 78 and one starting at x 79 do not.
  bool Meets(const Box& other) const {
    return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
  }
};

// Eight cells of 31 by 30 pixels from (79, 38), plus the closing line: 79 + 8 * 31 = 327 and 38 +
// 8 * 30 = 278.
constexpr Box kWholeBoard = {79, 38, 327, 278};

// The pixels a flood fill from (x, y) reaches, on a copy of the screen.
struct FillResult {
  std::vector<Point> pixels;
  // Starts inside out, so that the first pixel found sets all four edges. A fill that reaches
  // nothing leaves it that way.
  Box bounds{640, 350, -1, -1};
};

FillResult ProbeFill(const Display& screen, int x, int y) {
  const auto copy = std::make_unique<Display>(screen);
  copy->FloodFill(x, y, kProbe, kWhite);
  FillResult result;
  for (int py = 0; py < Display::kHeight; ++py) {
    for (int px = 0; px < Display::kWidth; ++px) {
      // Counts only what the fill changed: a pixel that already had the probe colour is left out.
      if (copy->PixelAt(px, py) == kProbe && screen.PixelAt(px, py) != kProbe) {
        result.pixels.push_back({px, py});
        result.bounds = {std::min(result.bounds.left, px), std::min(result.bounds.top, py),
                         std::max(result.bounds.right, px), std::max(result.bounds.bottom, py)};
      }
    }
  }
  return result;
}

// Strictly inside the outline of the counter of a cell (the outline is an
// ellipse of radii 14 and 10; this stays a pixel clear of it).
bool InsideCounter(int row, int col, int x, int y) {
  // With radii 13 and 9, a pixel 12 to the side of the centre is inside (144 / 169), and one 13 to
  // the side is not, because the comparison is strict.
  const Point centre = CounterCentre(row, col);
  const double dx = (x - centre.x) / 13.0;
  const double dy = (y - centre.y) / 9.0;
  return dx * dx + dy * dy < 1.0;
}

// The edges are included, so this is 95 by 70 pixels.
Box PortraitBox(Point at) {
  return {at.x, at.y, at.x + 94, at.y + 69};
}
// A label takes 150 by 14 pixels and is cut off at the last screen column.
Box LabelBox(Point at) {
  return {at.x, at.y, std::min(at.x + 149, 639), at.y + 13};
}

// Gives each test a fresh rig with the background on its screen. The pictures are installed first
// because LoadBackground reads from the rig's drive.
class ArtworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.InstallPictures();
    LoadBackground(rig.run.display(), rig.run.platform.drive, rig.run.screen, rig.run.CommandLine);
    ApplyPlayerDefaults(rig.run.game);
  }
  Colour At(int x, int y) const { return rig.display.PixelAt(x, y); }
  test::TestRig rig;
};

// Draws all 64 counters over a saved copy of the background, then checks every screen pixel:
// inside a counter it must have gone from black to colour 12, and elsewhere a change is allowed
// only within 14 by 10 pixels of the centre of its own cell.
TEST_F(ArtworkTest, NoCounterOutlineEnclosesWhiteAndEveryFillStaysInside) {
  const Display::Page background = rig.display.page(0);
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col)
      DrawCounter(rig.run.display(), row, col, 12);
  }
  for (int y = 0; y < Display::kHeight; ++y) {
    for (int x = 0; x < Display::kWidth; ++x) {
      const Colour now = At(x, y);
      const Colour before = background[y * Display::kWidth + x];
      const int row = (y - 38) / 30 + 1;
      const int col = (x - 79) / 31 + 1;
      // The division alone is not enough: it rounds towards zero, so x = 70 also gives column 1,
      // and the closing line at x = 327 gives column 9.
      const bool in_cell =
          kWholeBoard.Contains(x, y) && row >= 1 && row <= 8 && col >= 1 && col <= 8;
      if (in_cell && InsideCounter(row, col, x, y)) {
        ASSERT_EQ(before, 0) << "not black inside the counter at " << x << "," << y;
        ASSERT_EQ(now, 12) << "fill missed " << x << "," << y;
      } else if (now != before) {
        ASSERT_TRUE(now == kWhite || now == 12) << x << "," << y;
        const Point centre = CounterCentre(row, col);
        ASSERT_TRUE(in_cell && std::abs(x - centre.x) <= 14 && std::abs(y - centre.y) <= 10)
            << "fill leaked to " << x << "," << y;
      }
    }
  }
}

TEST_F(ArtworkTest, EachCellCentreIsBlack) {
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      // Three pixels are left out along each edge of the cell, so its border and frame are not
      // tested here.
      for (int y = CellTop(row) + 3; y <= CellBottom(row) - 3; ++y) {
        for (int x = CellLeft(col) + 3; x <= CellRight(col) - 3; ++x) {
          ASSERT_EQ(At(x, y), 0) << row << "," << col << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(ArtworkTest, ErasingTheCursorAndHintFramesLeavesTheBoardAsItWas) {
  const Display::Page background = rig.display.page(0);
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      // The two frame colours alternate like a chessboard. Erasing is drawing the frame again in
      // black, which restores the picture only if the frame covers pixels that were black before.
      DrawCellFrame(rig.run.display(), row, col, (row + col) % 2 ? 15 : 10);
      DrawCellFrame(rig.run.display(), row, col, 0);
    }
  }
  EXPECT_EQ(rig.display.page(0), background);
}

TEST_F(ArtworkTest, EachTurnMarkerIsASmallClosedWhiteOutlineAroundItsSeed) {
  for (int slot = 1; slot <= 4; ++slot) {
    SCOPED_TRACE(slot);
    const PlayerSlot& at = kPlayerSlots[slot];
    EXPECT_EQ(At(at.turn_marker_seed.x, at.turn_marker_seed.y), 0);
    const FillResult fill = ProbeFill(rig.display, at.turn_marker_seed.x, at.turn_marker_seed.y);
    // A gap in the outline would let the fill run out over the screen and far past this size.
    EXPECT_LT(fill.pixels.size(), 1500u);
    // One pixel wider on each side than the fill, to take in the outline itself.
    const Box around = {fill.bounds.left - 1, fill.bounds.top - 1, fill.bounds.right + 1,
                        fill.bounds.bottom + 1};
    EXPECT_GT(around.left, 0);
    EXPECT_GT(around.top, 0);
    EXPECT_LT(around.right, 639);
    EXPECT_LT(around.bottom, 349);
    EXPECT_FALSE(around.Meets(kWholeBoard));
    // The slot's own portrait and label are checked as well as those of the others.
    for (int other = 1; other <= 4; ++other) {
      EXPECT_FALSE(around.Meets(PortraitBox(kPlayerSlots[other].assigned_picture))) << other;
      EXPECT_FALSE(around.Meets(PortraitBox(kPlayerSlots[other].standard_picture))) << other;
      EXPECT_FALSE(around.Meets(LabelBox(kPlayerSlots[other].name_label))) << other;
    }
    for (const Point p : fill.pixels)
      ASSERT_EQ(At(p.x, p.y), 0) << p.x << "," << p.y;
  }
}

TEST_F(ArtworkTest, ShowingAndClearingATurnMarkerChangesOnlyItsInside) {
  const Display::Page background = rig.display.page(0);
  for (int player = 1; player <= 4; ++player) {
    rig.run.game.CurrentPlayer = player;
    const Point seed = kPlayerSlots[player].turn_marker_seed;
    // Measured before the marker is shown, so the player's colour cannot be mistaken for the probe
    // colour.
    const FillResult inside = ProbeFill(rig.display, seed.x, seed.y);
    ShowTurnMarker(rig.run.display(), rig.run.game);
    for (const Point p : inside.pixels) {
      ASSERT_EQ(At(p.x, p.y), rig.run.game.PlayerColour[player]) << p.x << "," << p.y;
    }
    ClearTurnMarker(rig.run.display(), rig.run.game);
    // The whole page must be back as it was, which also gives the next player a clean start.
    EXPECT_EQ(rig.display.page(0), background) << player;
  }
}

TEST_F(ArtworkTest, ThePortraitsAndLabelsDoNotCoverAnotherSlotsThings) {
  const char* names[] = {"NPH.FCE", "NPY.FCE"};
  for (const char* name : names) {
    const std::vector<std::uint8_t> data =
        LoadImageFile(rig.run.platform.drive, name, kPictureBufferBytes);
    ASSERT_GE(data.size(), 4u);
    // The file data starts with width and height as 16-bit values, low byte first, so four bytes
    // are needed before either can be read.
    const int width = data[0] | data[1] << 8;
    const int height = data[2] | data[3] << 8;
    for (int slot = 1; slot <= 4; ++slot) {
      SCOPED_TRACE(std::string(name) + " in slot " + std::to_string(slot));
      const Point at = kPlayerSlots[slot].standard_picture;
      const Box portrait = {at.x, at.y, at.x + width - 1, at.y + height - 1};
      EXPECT_LE(portrait.right, 639);
      EXPECT_LE(portrait.bottom, 349);
      for (int other = 1; other <= 4; ++other) {
        EXPECT_FALSE(portrait.Meets(LabelBox(kPlayerSlots[other].name_label))) << other;
        const Point seed = kPlayerSlots[other].turn_marker_seed;
        EXPECT_FALSE(portrait.Contains(seed.x, seed.y)) << other;
        // A portrait always meets its own box, so only the other slots are compared.
        if (other != slot) {
          EXPECT_FALSE(portrait.Meets(PortraitBox(kPlayerSlots[other].standard_picture)));
        }
      }
      ShowImageFile(rig.run.display(), rig.run.platform.drive, rig.run.screen, name, at.x, at.y);
    }
  }
}

TEST_F(ArtworkTest, TheBubbleIsBlackOverItsTextRowsAndColumns) {
  ShowBubbleScreen(rig.run.display(), rig.run.platform.drive, rig.run.screen, rig.run.CommandLine);
  // Counted in character cells of 8 by 14 pixels: rows 8 to 20 and columns 7 to 47, which is y 112
  // to 293 and x 56 to 383.
  for (int y = 14 * 8; y < 14 * 21; ++y) {
    for (int x = 8 * 7; x < 8 * 48; ++x)
      ASSERT_EQ(At(x, y), 0) << x << "," << y;
  }
}

TEST_F(ArtworkTest, TheBubbleHasAClosedEdge) {
  ShowBubbleScreen(rig.run.display(), rig.run.platform.drive, rig.run.screen, rig.run.CommandLine);
  // The point (200, 200) lies inside the bubble. If the edge had a gap, the fill would spread past
  // these limits.
  const FillResult inside = ProbeFill(rig.display, 200, 200);
  EXPECT_GT(inside.bounds.left, 8);
  EXPECT_GT(inside.bounds.top, 60);
  EXPECT_LT(inside.bounds.right, 400);
  EXPECT_LT(inside.bounds.bottom, 320);
}

// A point in the middle of a speech tail's band, near its portrait end.
Point TailEndMiddle(int slot) {
  const PlayerSlot& at = kPlayerSlots[slot];
  // Whichever way the tail is stored, far becomes the end with the larger x. The two ends must
  // differ in x, since the slope below divides by the difference.
  const bool start_outside = at.tail_start.x > at.tail_end.x;
  const Point far = start_outside ? at.tail_start : at.tail_end;
  const Point near = start_outside ? at.tail_end : at.tail_start;
  const int x = far.x + (near.x > far.x ? 3 : -3);
  // Follows the tail's slope three pixels in from the far end, then goes 5 down into the band.
  // With far (500, 100) and near (380, 160), x is 497 and y is 100 + 5 + 60 * -3 / -120 = 106, the
  // quotient 1.5 being cut to 1.
  return {x, far.y + 5 + (near.y - far.y) * (x - far.x) / (near.x - far.x)};
}

bool Reaches(const FillResult& fill, Point target) {
  return std::any_of(fill.pixels.begin(), fill.pixels.end(),
                     [&](Point p) { return p.x == target.x && p.y == target.y; });
}

TEST_F(ArtworkTest, EachSpeechTailOpensTheBubbleEdge) {
  for (int slot = 1; slot <= 4; ++slot) {
    SCOPED_TRACE(slot);
    const Point end = TailEndMiddle(slot);
    // The bubble is shown again for each slot, and the fill must miss the tail's end before the
    // tail is drawn, so that reaching it afterwards is the tail's doing.
    ShowBubbleScreen(rig.run.display(), rig.run.platform.drive, rig.run.screen,
                     rig.run.CommandLine);
    EXPECT_FALSE(Reaches(ProbeFill(rig.display, 200, 200), end)) << "tail end inside the bubble";
    DrawSpeechTail(rig.run.display(), slot);
    ASSERT_EQ(At(end.x, end.y), 0);
    EXPECT_TRUE(Reaches(ProbeFill(rig.display, 200, 200), end));
  }
}

TEST_F(ArtworkTest, EachLetterFitsItsSlotInALightColourAndIsItsOwn) {
  const std::vector<std::uint8_t>& glyphs = rig.run.screen.GlyphSet;
  std::set<Display::Page> shapes;
  for (int n = 1; n <= 26; ++n) {
    SCOPED_TRACE(std::string(1, static_cast<char>('A' + n - 1)));
    const std::size_t at = kLetterSlotBytes * (n - 1);
    const int width = glyphs[at] | glyphs[at + 1] << 8;
    const int height = glyphs[at + 2] | glyphs[at + 3] << 8;
    // Four bytes of size, then four plane rows for each pixel row, each rounded up to whole bytes:
    // a letter of 6 by 7 needs 4 + 7 * 4 * 1 = 32.
    EXPECT_LE(4 + height * 4 * ((width + 7) / 8), kLetterSlotBytes);
    EXPECT_LE(width, 6);
    EXPECT_LE(height, 7);
    // Each letter is drawn alone at the same place, so the pages kept in shapes differ only if the
    // letters do.
    rig.display.SetMode();
    DrawGlyph(rig.run.display(), rig.run.screen, n, 0, 0);
    int ink = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const Colour c = At(x, y);
        if (c == 0)
          continue;
        ++ink;
        EXPECT_TRUE(c == 7 || c >= 9) << "dark ink at " << x << "," << y;
        EXPECT_LT(x, 5) << "no gap to the next letter";
        EXPECT_LT(y, 6) << "no gap to the second line";
      }
    }
    EXPECT_GE(ink, 7);
    shapes.insert(rig.display.page(0));
  }
  EXPECT_EQ(shapes.size(), 26u);
}

}  // namespace
}  // namespace truv
