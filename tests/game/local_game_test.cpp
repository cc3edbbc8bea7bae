/*
 * Plays local games from scripted keys and checks the game state, notices, tunes and cursor they
 * leave behind. A test lays out a board and names the players through the fixture, queues the keys
 * and runs PlayLocalGame. A script that finishes the game lets the call return. One that does not
 * ends the run with exit code 3 when the keys are used up, and ExpectEnd has to catch that end
 * before the state can be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board_fixture.h"
#include "game/turn.h"
#include "screen/geometry.h"
#include "support/test_rig.h"
#include "ui/text.h"

namespace truv {
namespace {

using test::BoardRows;

const std::string kWinTune =
    "MBT90L16O2CL16CL16CL16CL16EL16AL16GL16EL16CO1L16GL16GL16GL16GO2L16CO1L16AO2L16C";
const std::string kFullBoardTune = "MBT90O3L4C+L12C+L16C+L4C+L12EL16DL12DL16C+L12C+L16C+L2C+";
const std::string kRejectTune = "MBT200C";

class PlayLocalGameTest : public ::testing::Test {
 protected:
  void SetUp() override { rig.InstallPictures(); }

  // A game of the named players on the board; the other players have blank names.
  void Prepare(const BoardRows& rows, const std::vector<std::string>& names, int counter_count) {
    // Names and count are set after PrepareGame so that they replace what it leaves. Slots count
    // from 1, so names[0] is player 1. The count is the caller's figure and is not taken from the
    // rows.
    test::PrepareGame(rig.run, rows, 1);
    for (std::size_t i = 0; i < names.size(); ++i) {
      rig.run.game.PlayerName[i + 1] = PadRight(names[i], kNameWidth);
    }
    rig.run.game.CounterCount = counter_count;
  }

  bool HasLine(const std::string& line) const {
    for (const std::string& logged : rig.text_log.lines()) {
      if (logged == line)
        return true;
    }
    return false;
  }

  // Samples the left side of the cell halfway down, where the cursor frame shows even if the
  // square holds a counter.
  Colour CursorEdge(int row, int col) const {
    return rig.display.PixelAt(CellLeft(col), (CellTop(row) + CellBottom(row)) / 2);
  }

  test::TestRig rig;
};

const BoardRows kTwoPlayerStart = {"        ", "        ", "        ", "   12   ",
                                   "   21   ", "        ", "        ", "        "};

TEST_F(PlayLocalGameTest, AnOccupiedSquareIsRefusedAndTheSamePlayerChoosesAgain) {
  Prepare(kTwoPlayerStart, {"ANN", "BOB"}, 4);
  // From (1,1) the arrows reach the counter at (4,4), which is refused; Space answers the notice.
  // Up and Right then lead to (3,5), which takes (4,5) against the counter at (5,5).
  rig.Keys("Down Down Down Right Right Right Enter Space Up Right Enter");
  EXPECT_EQ(rig.ExpectEnd([&] { PlayLocalGame(rig.run); }).exit_code(), 3);
  const Game& game = rig.run.game;
  EXPECT_TRUE(HasLine("22 3 14 Invalid.  A players counter already exists here."));
  EXPECT_EQ(rig.speaker.tunes(), std::vector<std::string>{kRejectTune});
  EXPECT_EQ(CellAt(game, 3, 5), '1');
  EXPECT_EQ(CellAt(game, 4, 5), '1');
  EXPECT_EQ(game.CounterCount, 5);
  EXPECT_EQ(game.CurrentPlayer, 2);
  // The next player finds the cursor where the last one left it.
  EXPECT_EQ(game.CursorRow, 3);
  EXPECT_EQ(game.CursorCol, 5);
  EXPECT_EQ(CursorEdge(3, 5), 15);
}

TEST_F(PlayLocalGameTest, ASquareThatCapturesNothingIsRefusedInTheMoversColour) {
  Prepare(kTwoPlayerStart, {"ANN", "BOB"}, 4);
  rig.Keys("Enter Space");
  EXPECT_EQ(rig.ExpectEnd([&] { PlayLocalGame(rig.run); }).exit_code(), 3);
  // The notice is in 12, the colour of player 1, whereas the one for an occupied square is in 14
  // for the same mover.
  EXPECT_TRUE(HasLine("22 3 12 Invalid move, make a valid move or pass."));
  EXPECT_EQ(rig.speaker.tunes(), std::vector<std::string>{kRejectTune});
  EXPECT_EQ(test::BoardText(rig.run.game), test::AsText(kTwoPlayerStart));
  EXPECT_EQ(rig.run.game.CounterCount, 4);
  EXPECT_EQ(rig.run.game.CurrentPlayer, 1);
}

TEST_F(PlayLocalGameTest, SkipsPlayersWithoutCountersAndPlayersNotTakingPart) {
  // Player 2 has no counters; player 4 has counters but no name. Player 1 can
  // still move at the bottom, so the game goes on.
  const BoardRows rows = {"13      ", "        ", "        ", "        ",
                          "        ", "        ", "        ", "4     31"};
  Prepare(rows, {"ANN", "BOB", "CAT"}, 4);
  // Playing (1,3) turns (1,2) against (1,1). Player 3 then has no legal move, so the pass is
  // accepted; player 1 could still take (8,7) from (8,6).
  rig.Keys("Right Right Enter Esc P");
  EXPECT_EQ(rig.ExpectEnd([&] { PlayLocalGame(rig.run); }).exit_code(), 3);
  const Game& game = rig.run.game;
  EXPECT_EQ(game.TakingPart[4], 0);
  EXPECT_EQ(game.Board[1].substr(0, 3), "111");
  // Player 3 passed; player 1 is to move again.
  EXPECT_EQ(game.CurrentPlayer, 1);
  EXPECT_EQ(game.GameState, GameState::kRunning);
  EXPECT_EQ(game.PassFlag, 0);
  EXPECT_TRUE(rig.speaker.tunes().empty());
}

TEST_F(PlayLocalGameTest, TheSixtyFourthCounterThatWipesOutTheLastOpponentIsAWin) {
  const BoardRows rows = {" 2111111", "11111111", "11111111", "11111111",
                          "11111111", "11111111", "11111111", "11111111"};
  Prepare(rows, {"ANN", "BOB"}, 63);
  // The game sets the cursor itself: Enter alone plays the empty corner (1,1), not this preset
  // square.
  rig.run.game.CursorRow = 6;
  rig.run.game.CursorCol = 6;
  rig.Keys("Enter");
  PlayLocalGame(rig.run);
  const Game& game = rig.run.game;
  // The move also fills the board, but the win takes precedence and the count returns to 0.
  EXPECT_EQ(game.GameState, GameState::kWon);
  EXPECT_EQ(game.CurrentPlayer, 1);
  EXPECT_EQ(game.CounterCount, 0);
  EXPECT_EQ(game.Board[1].substr(0, 8), "11111111");
  EXPECT_EQ(rig.speaker.tunes(), std::vector<std::string>{kWinTune});
}

TEST_F(PlayLocalGameTest, TheSixtyFourthCounterWithTwoPlayersLeftFillsTheBoard) {
  const BoardRows rows = {" 2111111", "11111111", "11111111", "11111111",
                          "11111111", "11111111", "11111111", "22222222"};
  Prepare(rows, {"ANN", "BOB"}, 63);
  // Taking (1,2) leaves player 2 the eight counters of row 8, so this is no win and the count
  // stays at 64.
  rig.Keys("Enter");
  PlayLocalGame(rig.run);
  const Game& game = rig.run.game;
  EXPECT_EQ(game.GameState, GameState::kBoardClosed);
  EXPECT_EQ(game.CounterCount, 64);
  EXPECT_EQ(game.CurrentPlayer, 1);
  EXPECT_EQ(rig.speaker.tunes(), std::vector<std::string>{kFullBoardTune});
}

TEST_F(PlayLocalGameTest, AWipeOutWithEmptySquaresLeftEndsTheGame) {
  const BoardRows rows = {"        ", "        ", "        ", "   12   ",
                          "        ", "        ", "        ", "        "};
  Prepare(rows, {"ANN", "BOB"}, 2);
  // The cursor ends on (4,6), which turns (4,5) against (4,4) and leaves player 2 without
  // counters.
  rig.Keys("Down Down Down Right Right Right Right Right Enter");
  PlayLocalGame(rig.run);
  EXPECT_EQ(rig.run.game.GameState, GameState::kWon);
  EXPECT_EQ(rig.run.game.CurrentPlayer, 1);
  EXPECT_EQ(rig.run.game.CounterCount, 0);
  EXPECT_EQ(rig.speaker.tunes(), std::vector<std::string>{kWinTune});
}

}  // namespace
}  // namespace truv
