/*
 * Checks how a player picks a square or passes, by feeding keys to SelectCell and looking at the
 * chosen square, the pass flag, the logged questions and the cursor frame. The call returns on
 * Enter or on an accepted pass. Scripts that stop short of that end the run with code 3, which
 * freezes the screen while the cursor is still shown. Passing depends on the board: it is accepted
 * only if the player has no legal move, otherwise the legal squares are framed and the choice goes
 * on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board_fixture.h"
#include "game/turn.h"
#include "screen/geometry.h"
#include "support/test_rig.h"

namespace truv {
namespace {

using test::BoardRows;

const BoardRows kTwoPlayerStart = {"        ", "        ", "        ", "   12   ",
                                   "   21   ", "        ", "        ", "        "};
// The 2 stands in the corner, so player 1 would have to play off the board to close a line over
// it.
const BoardRows kNoMoveForPlayer1 = {"21      ", "        ", "        ", "        ",
                                     "        ", "        ", "        ", "        "};

// The question is 54 characters long, so the prompt breaks it after "Cont".
const std::string kPassQuestion = "22 3 14 Do you wish to Pass or Cont on this go?(Pass/Cont";
// The first 49 characters fit on row 22; the last five go to row 23.
const std::string kPassQuestionEnd = "23 3 14 inue)";

// A pixel of the cell's frame: 15 under the cursor, 0 when nothing is framed.
Colour LeftEdge(const test::TestRig& rig, int row, int col) {
  return rig.display.PixelAt(CellLeft(col), (CellTop(row) + CellBottom(row)) / 2);
}

Colour RightEdge(const test::TestRig& rig, int row, int col) {
  return rig.display.PixelAt(CellRight(col), (CellTop(row) + CellBottom(row)) / 2);
}

// Compares whole lines, so a repeated question is counted once per asking, by its first line.
int CountLines(const test::TestRig& rig, const std::string& line) {
  int count = 0;
  for (const std::string& logged : rig.text_log.lines())
    count += logged == line ? 1 : 0;
  return count;
}

// A start square, the keys, the square expected at the end, and how often the pass question must
// appear on the way.
struct CursorCase {
  const char* name;
  int start_row;
  int start_col;
  const char* keys;
  int row;
  int col;
  int pass_questions;
};

TEST(SelectCell, MovesTheCursorWithTheArrowsAndStopsAtTheEdges) {
  // In the last case Esc asks once and x, Enter and Up each make it ask again, which gives 4; the
  // Up does not move the cursor. Enter also returns occupied squares such as (4,4), as SelectCell
  // does not judge the choice.
  const CursorCase cases[] = {
      {"Up in row 1", 1, 1, "Up Enter", 1, 1, 0},
      {"Left in column 1", 4, 1, "Left Left Enter", 4, 1, 0},
      {"Right stops in column 8", 1, 1,
       "Right Right Right Right Right Right Right Right Right Enter", 1, 8, 0},
      {"Down stops in row 8", 6, 3, "Down Down Down Enter", 8, 3, 0},
      {"all four arrows", 4, 4, "Up Left Left Down Down Down Right Enter", 6, 3, 0},
      {"letters, digits and other keys do nothing", 4, 4,
       "h k m p H K M P 8 2 4 6 Home End PgUp PgDn Ins Del F1 F10 Space Bksp Tab Enter", 4, 4, 0},
      {"Esc and Continue go back to the cursor", 2, 2, "Esc C Right Enter", 2, 3, 1},
      {"the pass question is asked until P or C", 2, 2, "Esc x Enter Up c Enter", 2, 2, 4},
  };
  for (const CursorCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestRig rig;
    test::PrepareGame(rig.run, kTwoPlayerStart, 1);
    rig.run.game.CursorRow = c.start_row;
    rig.run.game.CursorCol = c.start_col;
    // Left over from an earlier turn, as it were; choosing a square must clear it.
    rig.run.game.PassFlag = 1;
    rig.Keys(c.keys);

    SelectCell(rig.run);

    EXPECT_EQ(rig.run.game.MoveRow, c.row);
    EXPECT_EQ(rig.run.game.MoveCol, c.col);
    EXPECT_EQ(rig.run.game.CursorRow, c.row);
    EXPECT_EQ(rig.run.game.CursorCol, c.col);
    EXPECT_EQ(rig.run.game.PassFlag, 0);
    EXPECT_EQ(CountLines(rig, kPassQuestion), c.pass_questions);
    // No key may be left, so the call did not return before the final Enter.
    EXPECT_EQ(rig.keyboard.keys_left(), 0u);
    EXPECT_EQ(LeftEdge(rig, c.row, c.col), 0) << "the cursor is erased on return";
    EXPECT_TRUE(rig.speaker.tunes().empty());
  }
}

TEST(SelectCell, DrawsTheCursorOnTheSquareItEntersAndErasesItFromTheOneItLeaves) {
  test::TestRig rig;
  test::PrepareGame(rig.run, kTwoPlayerStart, 1);
  // No Enter follows, so the run ends while the cursor stands on (1,3) and its frame can still be
  // read.
  rig.Keys("Right Right");
  EXPECT_EQ(rig.ExpectEnd([&] { SelectCell(rig.run); }).exit_code(), 3);
  EXPECT_EQ(LeftEdge(rig, 1, 1), 0);
  EXPECT_EQ(RightEdge(rig, 1, 3), 15);
  EXPECT_EQ(rig.display.PixelAt(CellLeft(3) + 5, CellTop(1)), 15);
}

TEST(SelectCell, ComesBackToTheSameSquareAfterContinue) {
  test::TestRig rig;
  test::PrepareGame(rig.run, kTwoPlayerStart, 1);
  rig.run.game.CursorRow = 5;
  rig.run.game.CursorCol = 7;
  rig.Keys("Esc C");
  EXPECT_EQ(rig.ExpectEnd([&] { SelectCell(rig.run); }).exit_code(), 3);
  EXPECT_EQ(LeftEdge(rig, 5, 7), 15);
  // The move square already follows the cursor, although Enter has not been pressed.
  EXPECT_EQ(rig.run.game.MoveRow, 5);
  EXPECT_EQ(rig.run.game.MoveCol, 7);
}

TEST(SelectCell, AcceptsAPassWhenThereIsNoLegalMove) {
  test::TestRig rig;
  test::PrepareGame(rig.run, kNoMoveForPlayer1, 1);
  rig.run.game.CursorRow = 3;
  rig.run.game.CursorCol = 3;
  // The small p counts as well. The pass still records the cursor's square, here (3,4) after one
  // step to the right.
  rig.Keys("Right Esc p");
  SelectCell(rig.run);
  EXPECT_EQ(rig.run.game.PassFlag, 1);
  EXPECT_EQ(rig.run.game.MoveRow, 3);
  EXPECT_EQ(rig.run.game.MoveCol, 4);
  EXPECT_TRUE(rig.run.game.HintList.empty());
  EXPECT_TRUE(rig.speaker.tunes().empty());
  EXPECT_EQ(rig.text_log.lines(), (std::vector<std::string>{kPassQuestion, kPassQuestionEnd}));
}

TEST(SelectCell, RefusesAPassWhileALegalMoveExistsAndShowsTheHints) {
  test::TestRig rig;
  test::PrepareGame(rig.run, kTwoPlayerStart, 1);
  // The hint frames are seen while the notice is up; a key must clear them again.
  rig.Keys("Esc P Space");
  EXPECT_EQ(rig.ExpectEnd([&] { SelectCell(rig.run); }).exit_code(), 3);
  EXPECT_EQ(rig.speaker.tunes(), std::vector<std::string>{"MBT200C"});
  const std::vector<std::string> expected = {
      kPassQuestion,
      kPassQuestionEnd,
      "22 3 14 You are able to make a valid move (highlighted)  ",
      "23 3 14 Press any key to continue",
  };
  EXPECT_EQ(rig.text_log.lines(), expected);
  // Must stop the test if it fails, because the loop below would check nothing on an empty list.
  ASSERT_EQ(rig.run.game.HintList.size(), 4u);
  for (const Square& hint : rig.run.game.HintList) {
    EXPECT_EQ(LeftEdge(rig, hint.row, hint.col), 0) << hint.col << "," << hint.row;
    EXPECT_EQ(RightEdge(rig, hint.row, hint.col), 0) << hint.col << "," << hint.row;
  }
  // (1,1) is not among the hints, so its frame can only be the cursor.
  EXPECT_EQ(LeftEdge(rig, 1, 1), 15) << "the cursor is back";
  EXPECT_EQ(rig.run.game.PassFlag, 0);
}

TEST(SelectCell, AfterARefusedPassThePlayerStillChoosesASquare) {
  test::TestRig rig;
  test::PrepareGame(rig.run, kTwoPlayerStart, 1);
  // The cursor is still at (1,1) after the refusal, so two Downs lead to (3,1). That square
  // captures nothing, yet it is returned: legality is not tested at this point.
  rig.Keys("Esc P Space Down Down Enter");
  SelectCell(rig.run);
  EXPECT_EQ(rig.run.game.PassFlag, 0);
  EXPECT_EQ(rig.run.game.MoveRow, 3);
  EXPECT_EQ(rig.run.game.MoveCol, 1);
}

}  // namespace
}  // namespace truv
