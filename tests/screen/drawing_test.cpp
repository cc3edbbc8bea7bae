/*
 * Checks how counters, cell frames, the prompt box, speech tails and turn markers look by reading
 * single pixels or the whole of page 0 back from the display. Expected positions and colours are
 * mostly written out as numbers; for counters in all colours a second display draws the same thing
 * in plain steps. Several shapes depend on what is already on the screen, since their flood fills
 * run until they meet colour 15. Tests on DrawingTest start from a new rig with player defaults
 * and a cleared board.
 */
#include "screen/drawing.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/board.h"
#include "game/table_drawing.h"
#include "platform/display.h"
#include "screen/geometry.h"
#include "support/test_rig.h"
#include "tools/art/screens.h"

namespace truv {
namespace {

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ApplyPlayerDefaults(rig.run.game);
    ClearBoard(rig.run.game);
  }
  Colour At(int x, int y) const { return rig.display.PixelAt(x, y); }
  test::TestRig rig;
};

TEST_F(DrawingTest, CounterHasAWhiteOutlineAndItsColourInside) {
  DrawCounter(rig.run.display(), 4, 4, 12);
  const Point centre = CounterCentre(4, 4);
  EXPECT_EQ(At(centre.x, centre.y), 12);
  // The outline reaches 14 pixels to the side but 10 upwards, and the pixel 15 to the side is
  // background again.
  EXPECT_EQ(At(centre.x + 14, centre.y), 15);
  EXPECT_EQ(At(centre.x, centre.y - 10), 15);
  EXPECT_EQ(At(centre.x + 15, centre.y), 0);
}

TEST_F(DrawingTest, TurningACounterKeepsTheOutlineAndChangesTheInside) {
  DrawCounter(rig.run.display(), 4, 4, 12);
  // The fill runs over the old colour 12 and stops at white, so a counter can be turned without
  // clearing its cell first.
  DrawCounter(rig.run.display(), 4, 4, 14);
  const Point centre = CounterCentre(4, 4);
  EXPECT_EQ(At(centre.x, centre.y), 14);
  EXPECT_EQ(At(centre.x - 14, centre.y), 15);
}

TEST_F(DrawingTest, AMoveMarkKeepsADiscOfTheOldColourThroughARefill) {
  DrawCounter(rig.run.display(), 5, 5, 12);
  DrawMoveMark(rig.run.display(), 5, 5);
  // The move mark puts a white ring around the centre. The refill starts outside that ring and
  // cannot cross it, so the disc within stays 12 while the rest of the counter turns 10.
  DrawCounter(rig.run.display(), 5, 5, 10);
  const Point centre = CounterCentre(5, 5);
  EXPECT_EQ(At(centre.x, centre.y), 12);
  EXPECT_EQ(At(centre.x + 3, centre.y), 15);
  EXPECT_EQ(At(centre.x + 6, centre.y), 10);
}

// Every counter in every colour, on the game screen and over what a cell may
// already hold (a counter, a move mark, a frame, stray white pixels), is the
// circle and the flood fill drawn one after the other.
TEST(Drawing, ACounterIsItsCircleAndTheFillFromItsSeed) {
  auto display = std::make_unique<Display>();
  auto reference = std::make_unique<Display>();
  DrawGameScreen(*display);
  for (int colour = 0; colour < 16; ++colour) {
    for (int row = 1; row <= kBoardSide; ++row) {
      for (int col = 1; col <= kBoardSide; ++col) {
        const Point centre = CounterCentre(row, col);
        // Remainders 0 to 2 put something into the cell; 3 and 4 leave it as the colour before
        // left it. Cell (1, 1) gives 4 for colour 0, so nothing is added, and 5 % 5 = 0 for colour
        // 1, a move mark.
        switch ((row * 3 + col + colour) % 5) {
          case 0:
            DrawMoveMark(*display, row, col);
            break;
          case 1:
            display->Pixel(centre.x + colour - 8, centre.y + row - 4, 15);
            break;
          case 2:
            DrawCellFrame(*display, row, col, 15);
            break;
          default:
            break;
        }
        // The page is copied before the counter is drawn, so both displays start from the same
        // pixels. The comparison then covers just this counter, including anything it draws
        // outside its cell.
        reference->PutPixels(0, 0, Display::kWidth, Display::kHeight, display->page(0));
        DrawCounter(*display, row, col, colour);
        const Point seed = CounterSeed(row, col);
        // The circle has to come first, as it closes the shape that holds the fill in.
        reference->Circle(centre.x, centre.y, kCounterRadius, 15);
        reference->FloodFill(seed.x, seed.y, static_cast<Colour>(colour), 15);
        ASSERT_TRUE(display->page(0) == reference->page(0))
            << "counter " << row << "," << col << " colour " << colour;
      }
    }
  }
}

TEST_F(DrawingTest, AllCountersDrawsOccupiedCellsOnlyAndMarksInMagenta) {
  SetStartLayout(rig.run.game, 2);
  // A cell holding the character '5' is drawn in colour 5. Cell (8, 8) holds nothing and must not
  // even get an outline.
  SetCell(rig.run.game, 1, 1, '5');
  DrawAllCounters(rig.run.display(), rig.run.game);
  EXPECT_EQ(At(CounterCentre(4, 4).x, CounterCentre(4, 4).y), 12);
  EXPECT_EQ(At(CounterCentre(4, 5).x, CounterCentre(4, 5).y), 14);
  EXPECT_EQ(At(CounterCentre(1, 1).x, CounterCentre(1, 1).y), 5);
  EXPECT_EQ(At(CounterCentre(8, 8).x + 14, CounterCentre(8, 8).y), 0);
}

TEST_F(DrawingTest, ErasingAFrameAlsoErasesTheSharedEdgeOfItsNeighbour) {
  DrawCellFrame(rig.run.display(), 4, 4, 15);
  DrawCellFrame(rig.run.display(), 4, 5, 10);
  EXPECT_EQ(At(CellLeft(5), CellTop(4) + 5), 10);  // the shared edge now shows the later frame
  // Erasing is drawing the frame in colour 0. Column CellLeft(5) is also CellRight(4), so the
  // frame of cell (4, 5) loses its left edge and keeps its right one. A frame that is to stay
  // whole must be drawn after its neighbour's is erased.
  DrawCellFrame(rig.run.display(), 4, 4, 0);
  EXPECT_EQ(At(CellLeft(5), CellTop(4) + 5), 0);
  EXPECT_EQ(At(CellRight(5), CellTop(4) + 5), 10);
  EXPECT_EQ(CellRight(4), CellLeft(5));
}

TEST_F(DrawingTest, PromptBoxCoversExactlyItsRectangle) {
  // Colour 6 marks what the box leaves alone. This works only as long as the box itself has no
  // pixel of that colour.
  rig.display.FilledBox(0, 0, 639, 349, 6);
  DrawPromptBox(rig.run.display());
  for (int y = 0; y < Display::kHeight; ++y) {
    for (int x = 0; x < Display::kWidth; ++x) {
      const bool inside = x >= 3 && x <= 422 && y >= 283 && y <= 334;
      ASSERT_EQ(At(x, y) != 6, inside) << x << "," << y;
    }
  }
  const Colour bevel[] = {8, 7, 15, 7, 8, 0};  // from the outside in
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(At(3 + i, 300), bevel[i]) << i;
  // Row 285 is the third from the top, so the white line lies as deep here as on the left side,
  // where it is bevel[2].
  EXPECT_EQ(At(200, 285), 15);
}

TEST_F(DrawingTest, SaveDrawRestoreGivesBackEveryPixel) {
  DrawCounter(rig.run.display(), 2, 3, 11);
  SaveScreen(rig.run.display());
  // The page is copied by value, so the drawing below cannot change it. SaveScreen has to run
  // before anything that RestoreScreen is to undo.
  const Display::Page before = rig.display.page(0);
  DrawPromptBox(rig.run.display());
  DrawSpeechTail(rig.run.display(), 2);
  rig.display.Text(22, 3, 14, "Question");
  RestoreScreen(rig.run.display());
  EXPECT_EQ(rig.display.page(0), before);
}

TEST_F(DrawingTest, SpeechTailIsTwoWhiteLinesEightBlackAndTwoWhite) {
  rig.display.FilledBox(0, 0, 639, 349, 6);
  DrawSpeechTail(rig.run.display(), 1);
  // Slot 1 runs from (415, 70 + t) to (330, 120 + t): check the column at its first end.
  const Colour expected[] = {15, 15, 0, 0, 0, 0, 0, 0, 0, 0, 15, 15};
  for (int t = 0; t < 12; ++t)
    EXPECT_EQ(At(415, 70 + t), expected[t]) << t;
  EXPECT_EQ(At(415, 69), 6);
  EXPECT_EQ(At(415, 82), 6);
  // The far end of the last line, t = 11, is at 120 + 11 = 131.
  EXPECT_EQ(At(330, 131), 15);
}

TEST_F(DrawingTest, SpeechTailOutsideTheSlotsDrawsNothing) {
  const auto before = rig.display.page(0);
  DrawSpeechTail(rig.run.display(), 0);
  DrawSpeechTail(rig.run.display(), 5);
  EXPECT_EQ(rig.display.page(0), before);
}

TEST_F(DrawingTest, TurnMarkerFillsTheClosedShapeAroundTheSeed) {
  const Point seed = kPlayerSlots[3].turn_marker_seed;
  // The screen is empty here, so the closed shape must be drawn first or the fill would spread
  // over all of it. The box's edges are 6 and 4 pixels from the seed: (5, 3) is its innermost
  // corner pixel, and 7 to the side is outside.
  rig.display.Box(seed.x - 6, seed.y - 4, seed.x + 6, seed.y + 4, 15);
  rig.run.game.CurrentPlayer = 3;
  ShowTurnMarker(rig.run.display(), rig.run.game);
  EXPECT_EQ(At(seed.x, seed.y), 10);
  EXPECT_EQ(At(seed.x + 5, seed.y + 3), 10);
  EXPECT_EQ(At(seed.x + 7, seed.y), 0);
  ClearTurnMarker(rig.run.display(), rig.run.game);
  EXPECT_EQ(At(seed.x, seed.y), 0);
}

}  // namespace
}  // namespace truv
