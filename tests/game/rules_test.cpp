/*
 * Checks the capture rules on tables of small boards: playing a square with TestMove, listing a
 * player's legal squares with ScanLegalMoves, and asking with AnyPlayerCanMove whether the game
 * can go on. The three differ in their side effects. A move turns counters or shows a notice that
 * waits for a key; a scan frames squares and clears old marks but turns nothing; the question
 * leaves board and screen alone. The tests therefore fill the result lists with stale entries
 * where needed and compare the board, the lists, the tunes and the screen after the call.
 */
#include "game/rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board_fixture.h"
#include "screen/geometry.h"
#include "support/test_rig.h"

namespace truv {
namespace {

using test::BoardRows;

// Logged text has the form row, column, colour, text, so the colour of the notice can be checked
// along with its wording.
std::string NoticeLine(int colour) {
  return "22 3 " + std::to_string(colour) + " Invalid move, make a valid move or pass.";
}

// Reads the centre of the square, which has the counter's colour. The square must come from a list
// in (col, row) order, whose fields are taken here by name.
Colour CounterColourOnScreen(const test::TestRig& rig, const Square& square) {
  const Point centre = CounterCentre(square.row, square.col);
  return rig.display.PixelAt(centre.x, centre.y);
}

// Reads the left side of the cell halfway down, away from the counter in the middle.
Colour FrameColourOnScreen(const test::TestRig& rig, int row, int col) {
  return rig.display.PixelAt(CellLeft(col), (CellTop(row) + CellBottom(row)) / 2);
}

struct MoveCase {
  const char* name;
  BoardRows before;
  int mover;
  int row;
  int col;
  // The number of other players' counters turned. The chosen square and the counter that closes
  // the line do not count, so "231" played on the 2 with the 1 at the end would be different from
  // playing an empty square before it.
  int captured;
  BoardRows after;
  // The expected FlipList, in order. Lines along a row or column include the closing counter,
  // diagonals do not, so its length can exceed the captures: in the three-direction case four
  // counters are captured but six squares are listed, the two closing ones being (2,4) and (4,2).
  std::vector<Square> flips;
};

// Squares are (row, col) in the names; FlipList holds (col, row).
const MoveCase kMoveCases[] = {
    {"a mixed line of two other players, closing counter listed last",
     {"        ", "        ", "        ", "   231  ", "        ", "        ", "        ",
      "        "},
     1,
     4,
     3,
     2,
     {"        ", "        ", "        ", "   111  ", "        ", "        ", "        ",
      "        "},
     {{4, 4}, {5, 4}, {6, 4}}},
    {"westwards the squares are turned from the chosen square outwards",
     {"        ", "        ", "        ", "  132   ", "        ", "        ", "        ",
      "        "},
     1,
     4,
     6,
     2,
     {"        ", "        ", "        ", "  111   ", "        ", "        ", "        ",
      "        "},
     {{5, 4}, {4, 4}, {3, 4}}},
    {"a diagonal lists the captured squares only",
     {"        ", "        ", "        ", "   2    ", "    3   ", "     1  ", "        ",
      "        "},
     1,
     3,
     3,
     2,
     {"        ", "        ", "        ", "   1    ", "    1   ", "     1  ", "        ",
      "        "},
     {{4, 4}, {5, 5}}},
    {"a line that runs off the board captures nothing",
     {"        ", "        ", "        ", " 2222222", "        ", "        ", "        ",
      "        "},
     1,
     4,
     1,
     0,
     {"        ", "        ", "        ", " 2222222", "        ", "        ", "        ",
      "        "},
     {}},
    {"a line that meets an empty square captures nothing",
     {"        ", "        ", "        ", " 22 1   ", "        ", "        ", "        ",
      "        "},
     1,
     4,
     1,
     0,
     {"        ", "        ", "        ", " 22 1   ", "        ", "        ", "        ",
      "        "},
     {}},
    {"an own counter next to the square closes the line at once",
     {"        ", "        ", "        ", "   121  ", "        ", "        ", "        ",
      "        "},
     1,
     4,
     3,
     0,
     {"        ", "        ", "        ", "   121  ", "        ", "        ", "        ",
      "        "},
     {}},
    {"the east edge does not run on into the next row",
     {"        ", "        ", "        ", "        ", "21      ", "        ", "        ",
      "        "},
     1,
     4,
     8,
     0,
     {"        ", "        ", "        ", "        ", "21      ", "        ", "        ",
      "        "},
     {}},
    {"three directions are all turned and summed",
     {"        ", "   1    ", "   3    ", " 12     ", "    2   ", "     4  ", "      1 ",
      "        "},
     1,
     4,
     4,
     4,
     {"        ", "   1    ", "   1    ", " 11     ", "    1   ", "     1  ", "      1 ",
      "        "},
     {{3, 4}, {2, 4}, {4, 3}, {4, 2}, {5, 5}, {6, 6}}},
    {"a corner square captures in its three directions",
     {" 21     ", "22      ", "1 1     ", "        ", "        ", "        ", "        ",
      "        "},
     1,
     1,
     1,
     3,
     {" 11     ", "11      ", "1 1     ", "        ", "        ", "        ", "        ",
      "        "},
     {{2, 1}, {3, 1}, {1, 2}, {1, 3}, {2, 2}}},
    {"a marked square counts as another player's counter",
     {"        ", "        ", "        ", "   51   ", "        ", "        ", "        ",
      "        "},
     1,
     4,
     3,
     1,
     {"        ", "        ", "        ", "   11   ", "        ", "        ", "        ",
      "        "},
     {{4, 4}, {5, 4}}},
    {"player 3 captures a line of players 1, 2 and 4",
     {"        ", "        ", "        ", "  1243  ", "        ", "        ", "        ",
      "        "},
     3,
     4,
     2,
     3,
     {"        ", "        ", "        ", "  3333  ", "        ", "        ", "        ",
      "        "},
     {{3, 4}, {4, 4}, {5, 4}, {6, 4}}},
    {"the longest diagonal",
     {"2       ", " 1      ", "  1     ", "   1    ", "    1   ", "     1  ", "      1 ",
      "        "},
     2,
     8,
     8,
     6,
     {"2       ", " 2      ", "  2     ", "   2    ", "    2   ", "     2  ", "      2 ",
      "        "},
     {{7, 7}, {6, 6}, {5, 5}, {4, 4}, {3, 3}, {2, 2}}},
};

// Runs every case on a fresh rig, as the board, the screen and the logs carry over from one move
// to the next. Cases that capture something must be silent; those that capture nothing must change
// nothing but the state and show the notice.
TEST(TestMove, CapturesTurnsAndListsTheSquares) {
  for (const MoveCase& c : kMoveCases) {
    SCOPED_TRACE(c.name);
    test::TestRig rig;
    test::PrepareGame(rig.run, c.before, c.mover);
    rig.run.game.MoveRow = c.row;
    rig.run.game.MoveCol = c.col;
    // A finished state and a leftover square are planted so that the checks below fail unless
    // TestMove sets the state to running and empties the list before it fills it.
    rig.run.game.GameState = GameState::kWon;
    rig.run.game.FlipList = {{8, 8}};
    // Needed by the cases that capture nothing, where the notice waits for a key. In the others
    // the key is simply left over.
    rig.Keys("Space");
    const Display::Page screen_before = rig.display.page(0);

    TestMove(rig.run);

    EXPECT_EQ(rig.run.game.CaptureCount, c.captured);
    EXPECT_EQ(test::BoardText(rig.run.game), test::AsText(c.after));
    // The order is compared too: from the chosen square outwards, one direction after another.
    EXPECT_EQ(rig.run.game.FlipList, c.flips);
    EXPECT_EQ(rig.run.game.GameState, GameState::kRunning);
    const int colour = rig.run.game.PlayerColour[c.mover];
    if (c.captured > 0) {
      EXPECT_TRUE(rig.speaker.tunes().empty());
      EXPECT_TRUE(rig.text_log.lines().empty());
      // Closing counters in the list are checked as well; they must show the mover's colour
      // although they were not captured.
      for (const Square& flip : c.flips) {
        EXPECT_EQ(CounterColourOnScreen(rig, flip), colour) << flip.col << "," << flip.row;
      }
    } else {
      EXPECT_EQ(rig.speaker.tunes(), std::vector<std::string>{"MBT200C"});
      EXPECT_EQ(rig.text_log.lines(), std::vector<std::string>{NoticeLine(colour)});
      // Once the key is pressed, the page must look as it did before the move, with no trace of
      // the notice or of a counter on the refused square.
      EXPECT_EQ(rig.display.page(0), screen_before);
    }
  }
}

TEST(TestMove, TheNoticeIsInTheMoversColour) {
  for (const int mover : {1, 2, 3, 4}) {
    test::TestRig rig;
    // On an empty board there is nothing to capture, so each mover gets the notice.
    test::PrepareGame(rig.run, test::EmptyRows(), mover);
    rig.run.game.MoveRow = 5;
    rig.run.game.MoveCol = 5;
    rig.Keys("x");
    TestMove(rig.run);
    // Indexed by player number; entry 0 is a filler because players count from 1.
    const int expected[] = {0, 12, 14, 10, 11};
    EXPECT_EQ(rig.text_log.lines(), std::vector<std::string>{NoticeLine(expected[mover])});
    EXPECT_EQ(rig.keyboard.keys_left(), 0u) << "the notice waits for a key";
  }
}

// One board scanned for one player. The boards before and after differ only where marks, written
// as 5, are cleared.
struct ScanCase {
  const char* name;
  BoardRows before;
  int mover;
  // The value returned by ScanLegalMoves, which runs against intuition: 0 if there is a legal
  // move, 1 if there is none.
  int result;
  // In (col, row) order, with the squares found row by row. A square appears once for each
  // direction in which it captures: with a 2 and then a 1 both to the east and to the south of
  // (1,1), it is listed twice.
  std::vector<Square> hints;
  BoardRows after;
};

const ScanCase kScanCases[] = {
    {"the two-player start, player 1",
     {"        ", "        ", "        ", "   12   ", "   21   ", "        ", "        ",
      "        "},
     1,
     0,
     {{5, 3}, {6, 4}, {3, 5}, {4, 6}},
     {"        ", "        ", "        ", "   12   ", "   21   ", "        ", "        ",
      "        "}},
    {"the three-player start, player 3",
     {"        ", "        ", "        ", "  312   ", "   213  ", "        ", "        ",
      "        "},
     3,
     0,
     {{4, 3}, {6, 4}, {3, 5}, {5, 6}},
     {"        ", "        ", "        ", "  312   ", "   213  ", "        ", "        ",
      "        "}},
    {"a square that captures in two directions is listed twice",
     {" 21     ", "2       ", "1       ", "        ", "        ", "        ", "        ",
      "        "},
     1,
     0,
     {{1, 1}, {1, 1}},
     {" 21     ", "2       ", "1       ", "        ", "        ", "        ", "        ",
      "        "}},
    {"no legal move",
     {"21      ", "        ", "        ", "        ", "        ", "        ", "        ",
      "        "},
     1,
     1,
     {},
     {"21      ", "        ", "        ", "        ", "        ", "        ", "        ",
      "        "}},
    {"a player without counters has no move",
     {"        ", "        ", "        ", "   12   ", "   21   ", "        ", "        ",
      "        "},
     3,
     1,
     {},
     {"        ", "        ", "        ", "   12   ", "   21   ", "        ", "        ",
      "        "}},
    // The marks are cleared square by square in reading order, so a mark
    // further on still counts as a counter while an earlier square is walked.
    {"marked squares are cleared as the scan reaches them",
     {" 51     ", "        ", "        ", "        ", "        ", "        ", "   5    ",
      "5      5"},
     1,
     0,
     {{1, 1}},
     {"  1     ", "        ", "        ", "        ", "        ", "        ", "        ",
      "        "}},
};

// Checks the return value, the list, the board and the frames together, since one scan produces
// them all.
TEST(ScanLegalMoves, FindsListsAndFramesTheLegalSquares) {
  for (const ScanCase& c : kScanCases) {
    SCOPED_TRACE(c.name);
    test::TestRig rig;
    test::PrepareGame(rig.run, c.before, c.mover);
    // A leftover entry that must be gone afterwards, even when no legal square is found.
    rig.run.game.HintList = {{8, 8}};
    const Display::Page screen_before = rig.display.page(0);

    EXPECT_EQ(ScanLegalMoves(rig.run), c.result);

    EXPECT_EQ(rig.run.game.HintList, c.hints);
    EXPECT_EQ(test::BoardText(rig.run.game), test::AsText(c.after));
    for (const Square& hint : c.hints) {
      // The frames are in 10 whoever is to move: player 1, whose own colour is 12, gets the same
      // colour here as player 3.
      EXPECT_EQ(FrameColourOnScreen(rig, hint.row, hint.col), 10) << hint.col << "," << hint.row;
    }
    if (c.hints.empty()) {
      // Without a legal square nothing may be drawn at all.
      EXPECT_EQ(rig.display.page(0), screen_before);
    }
    // A scan that finds nothing gives no tune and no notice; reporting is left to the caller.
    EXPECT_TRUE(rig.speaker.tunes().empty());
    EXPECT_TRUE(rig.text_log.lines().empty());
  }
}

// Player 2 does have legal moves here, for example (4,2), which would take (4,3) and (4,4) against
// (4,5). So the scan passes over real captures and must still leave the counters and the FlipList
// untouched.
TEST(ScanLegalMoves, TurnsNothing) {
  test::TestRig rig;
  const BoardRows rows = {"        ", "        ", "        ", "  312   ",
                          "   213  ", "        ", "        ", "        "};
  test::PrepareGame(rig.run, rows, 2);
  ScanLegalMoves(rig.run);
  EXPECT_EQ(test::BoardText(rig.run.game), test::AsText(rows));
  EXPECT_TRUE(rig.run.game.FlipList.empty());
}

TEST(ScanLegalMoves, ReadsRowsLongerThanEightCharactersByTheirFirstEight) {
  test::TestRig rig;
  test::PrepareGame(rig.run, test::EmptyRows(), 1);
  ClearBoard(rig.run.game);
  // Ten characters, of which the first eight are the squares. The 2 and the 1 make (1,1) legal for
  // player 1, and the row must keep its length.
  rig.run.game.Board[1] = " 21       ";
  EXPECT_EQ(ScanLegalMoves(rig.run), 0);
  EXPECT_EQ(rig.run.game.HintList, (std::vector<Square>{{1, 1}}));
  EXPECT_EQ(rig.run.game.Board[1].size(), 10u);
}

// A position and the expected answer to whether the game can go on, taken over all players and not
// just the one to move.
struct BlockCase {
  const char* name;
  BoardRows board;
  // Players whose TakingPart is cleared. Their counters stay on the board, but their own moves no
  // longer count.
  std::vector<int> not_taking_part;
  bool someone_can_move;
};

const BlockCase kBlockCases[] = {
    {"the starting layout",
     {"        ", "        ", "        ", "   12   ", "   21   ", "        ", "        ",
      "        "},
     {},
     true},
    {"a corner that nobody can take",
     {" 2222222", "21111111", "21111111", "21111111", "21111111", "21111111", "21111111",
      "21111111"},
     {},
     false},
    {"a square that only player 3 can take",
     {" 1311111", "11111111", "11111111", "11111111", "11111111", "11111111", "11111111",
      "11111111"},
     {},
     true},
    {"a full board",
     {"12121212", "21212121", "12121212", "21212121", "12121212", "21212121", "12121212",
      "21212121"},
     {},
     false},
    // Player 4 has counters but no name: its moves do not keep the game going.
    {"a move of a player who does not take part",
     {" 1411111", "11111111", "11111111", "11111111", "11111111", "11111111", "11111111",
      "11111111"},
     {4},
     false},
    // The mark at (1, 1) is played over only after the scan has cleared it.
    {"a marked square",
     {"521     ", "        ", "        ", "        ", "        ", "        ", "        ",
      "        "},
     {},
     true},
};

TEST(AnyPlayerCanMove, AsksEveryPlayerStillOnTheBoard) {
  for (const BlockCase& c : kBlockCases) {
    SCOPED_TRACE(c.name);
    test::TestRig rig;
    // Player 1 is to move in every case, so the board where only player 3 can capture shows that
    // the answer does not depend on whose turn it is.
    test::PrepareGame(rig.run, c.board, 1);
    // Done after PrepareGame so that its setting does not overwrite this one. With player 4 out,
    // (1,1) is of no use to anyone: player 1 has an own counter right beside it.
    for (const int player : c.not_taking_part)
      rig.run.game.TakingPart[player] = 0;
    // Kept to show that the question, unlike ScanLegalMoves, draws no frames even when it finds a
    // move.
    const Display::Page screen_before = rig.display.page(0);
    EXPECT_EQ(AnyPlayerCanMove(rig.run.game), c.someone_can_move);
    // The question changes nothing: no mark is cleared, no square framed.
    EXPECT_EQ(test::BoardText(rig.run.game), test::AsText(c.board));
    EXPECT_EQ(rig.display.page(0), screen_before);
  }
}

}  // namespace
}  // namespace truv
