/*
 * Checks how a game ends: TestGameEnd must declare a win only when one player alone still has
 * counters, and ShowResults must count the board and name the winner or a joint win. The tests set
 * up a Game on a TestRig, call one of the two, then read the game's fields, the turn-marker pixels
 * or the logged text. TestGameEnd hands the turn and its marker to the winner, while ShowResults
 * leaves the game as it was.
 */
#include "game/game_end.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/board_fixture.h"
#include "game/table_drawing.h"
#include "screen/drawing.h"
#include "screen/geometry.h"
#include "support/test_rig.h"
#include "ui/text.h"

namespace truv {
namespace {

using test::BoardRows;

// Fills the board in reading order: count[0] counters of player 1, then of
// players 2, 3 and 4, then the marked squares; the rest stays empty.
void FillBoard(Game& game, const std::array<int, 4>& counts, int marks = 0) {
  ClearBoard(game);
  // Runs on from one call of put to the next, so the groups follow each other without gaps. Square
  // 10, counted from 0, lands on row 2, column 3; counts and marks together must not pass 64.
  int square = 0;
  auto put = [&](char cell, int how_many) {
    for (int i = 0; i < how_many; ++i, ++square)
      SetCell(game, square / 8 + 1, square % 8 + 1, cell);
  };
  for (int player = 1; player <= 4; ++player)
    put(static_cast<char>('0' + player), counts[player - 1]);
  put('5', marks);
}

// The fields from game_state on are what TestGameEnd must leave behind. A win sets the count to 0
// and makes the winner the current player; otherwise both stay as they were.
struct EndCase {
  const char* name;
  BoardRows rows;
  int mover;
  int counter_count;
  GameState game_state;
  int counter_count_after;
  int current_player_after;
};

// Marks belong to nobody: beside a lone player they do not prevent the win, and alone they do not
// make one. A full board shared by two players stays running here with its count at 64, but a 64th
// counter that wipes out the last opponent is a win.
const EndCase kEndCases[] = {
    {"two players left",
     {"        ", "        ", "        ", "   12   ", "   21   ", "        ", "        ",
      "        "},
     1,
     4,
     GameState::kRunning,
     4,
     1},
    {"a wipe-out with empty squares left",
     {"        ", "  2     ", "   2    ", "   22   ", "   22   ", "        ", "        ",
      "        "},
     2,
     7,
     GameState::kWon,
     0,
     2},
    {"one player and marked squares",
     {"5       ", "        ", "   3    ", "   33   ", "        ", "        ", "      5 ",
      "        "},
     4,
     9,
     GameState::kWon,
     0,
     3},
    {"marked squares alone are no win",
     {"5       ", "        ", "        ", "        ", "        ", "        ", "        ",
      "       5"},
     2,
     2,
     GameState::kRunning,
     2,
     2},
    {"an empty board is no win",
     {"        ", "        ", "        ", "        ", "        ", "        ", "        ",
      "        "},
     3,
     0,
     GameState::kRunning,
     0,
     3},
    {"the 64th counter that also wipes out the last opponent",
     {"22222222", "22222222", "22222222", "22222222", "22222222", "22222222", "22222222",
      "22222222"},
     2,
     64,
     GameState::kWon,
     0,
     2},
    {"a full board of two players",
     {"22222222", "22222222", "22222222", "22222222", "11111111", "11111111", "11111111",
      "11111111"},
     1,
     64,
     GameState::kRunning,
     64,
     1},
    {"four players",
     {"        ", "        ", "   4    ", "  312   ", "   213  ", "    4   ", "        ",
      "        "},
     4,
     8,
     GameState::kRunning,
     8,
     4},
};

TEST(TestGameEnd, DeclaresAWinOnlyWhenOnePlayerAloneIsLeft) {
  for (const EndCase& c : kEndCases) {
    SCOPED_TRACE(c.name);
    test::TestRig rig;
    test::PrepareGame(rig.run, c.rows, c.mover);
    rig.run.game.CounterCount = c.counter_count;
    TestGameEnd(rig.run.display(), rig.run.game);
    EXPECT_EQ(rig.run.game.GameState, c.game_state);
    EXPECT_EQ(rig.run.game.CounterCount, c.counter_count_after);
    EXPECT_EQ(rig.run.game.CurrentPlayer, c.current_player_after);
    EXPECT_EQ(test::BoardText(rig.run.game), test::AsText(c.rows));
  }
}

// Closed white rings around the seeds stand in for the turn markers of the background.
void DrawTurnMarkerRings(Display& display) {
  for (int player = 1; player <= 4; ++player) {
    const Point seed = kPlayerSlots[player].turn_marker_seed;
    // The ring stands 4 pixels from the seed on each side and stops the fill that starts there
    // from spreading over the screen.
    display.Box(seed.x - 4, seed.y - 4, seed.x + 4, seed.y + 4, 15);
  }
}

Colour MarkerColour(const test::TestRig& rig, int player) {
  const Point seed = kPlayerSlots[player].turn_marker_seed;
  return rig.display.PixelAt(seed.x, seed.y);
}

TEST(TestGameEnd, MovesTheTurnMarkerToTheWinner) {
  test::TestRig rig;
  DrawTurnMarkerRings(rig.display);
  BoardRows rows = test::EmptyRows();
  // Player 1 is the mover but has no counter, so the winner, player 3, has to be found from the
  // board.
  rows[3] = "   33   ";
  test::PrepareGame(rig.run, rows, 1);
  ShowTurnMarker(rig.run.display(), rig.run.game);
  // Without this the later check for 0 would also pass if the marker had never been lit.
  ASSERT_EQ(MarkerColour(rig, 1), 12);
  TestGameEnd(rig.run.display(), rig.run.game);
  EXPECT_EQ(MarkerColour(rig, 1), 0);
  EXPECT_EQ(MarkerColour(rig, 3), 10);
}

TEST(TestGameEnd, KeepsTheMoversMarkerWhileTheGameGoesOn) {
  test::TestRig rig;
  DrawTurnMarkerRings(rig.display);
  BoardRows rows = test::EmptyRows();
  rows[3] = "   32   ";
  test::PrepareGame(rig.run, rows, 2);
  ShowTurnMarker(rig.run.display(), rig.run.game);
  TestGameEnd(rig.run.display(), rig.run.game);
  EXPECT_EQ(MarkerColour(rig, 2), 14);
  EXPECT_EQ(MarkerColour(rig, 3), 0);
}

struct ResultCase {
  std::array<int, 4> counts;
  int marks;
  std::string counts_line;
  std::string verdict;
};

TEST(ShowResults, ShowsTheCountsAndTheVerdictOnTwoLines) {
  // A tie for the highest count is a joint win, as with 20, 20, 14 and 10, while 21 against 20 has
  // one winner. Marks add to no count: with 12 of them, 9 against 3 still shows 09 and 03. A board
  // without counters ties at 0.
  const ResultCase cases[] = {
      {{40, 24, 0, 0},
       0,
       "Results : P1 = 40 P2 = 24 P3 = 00 P4 = 00",
       "ANN won with most counters"},
      {{32, 32, 0, 0},
       0,
       "Results : P1 = 32 P2 = 32 P3 = 00 P4 = 00",
       "A joint win between players"},
      {{20, 20, 14, 10},
       0,
       "Results : P1 = 20 P2 = 20 P3 = 14 P4 = 10",
       "A joint win between players"},
      {{21, 20, 13, 10},
       0,
       "Results : P1 = 21 P2 = 20 P3 = 13 P4 = 10",
       "ANN won with most counters"},
      {{10, 20, 21, 13},
       0,
       "Results : P1 = 10 P2 = 20 P3 = 21 P4 = 13",
       "MARY JO won with most counters"},
      {{9, 3, 0, 0}, 12, "Results : P1 = 09 P2 = 03 P3 = 00 P4 = 00", "ANN won with most counters"},
      {{0, 0, 0, 5}, 0, "Results : P1 = 00 P2 = 00 P3 = 00 P4 = 05", "DAN won with most counters"},
      {{0, 0, 0, 64}, 0, "Results : P1 = 00 P2 = 00 P3 = 00 P4 = 64", "DAN won with most counters"},
      {{0, 0, 0, 0}, 3, "Results : P1 = 00 P2 = 00 P3 = 00 P4 = 00", "A joint win between players"},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.counts_line);
    test::TestRig rig;
    ApplyPlayerDefaults(rig.run.game);
    // Players count from 1, so index 0 holds an empty name. The names are stored padded to
    // kNameWidth, yet the verdict must drop the padding and keep the space inside MARY JO.
    const char* names[] = {"", "ANN", "BOB", "MARY JO", "DAN"};
    for (int p = 1; p <= 4; ++p)
      rig.run.game.PlayerName[p] = PadRight(names[p], kNameWidth);
    FillBoard(rig.run.game, c.counts, c.marks);
    // ShowResults waits for a key, so one is queued before the call; the last check sees that it
    // was used up.
    rig.Keys("Space");

    ShowResults(rig.run.console(), rig.run.game);

    ASSERT_EQ(c.counts_line.size(), 41u);
    const std::vector<std::string> expected = {"22 3 14 " + c.counts_line + std::string(8, ' '),
                                               "23 3 14 " + c.verdict};
    EXPECT_EQ(rig.text_log.lines(), expected);
    EXPECT_EQ(rig.keyboard.keys_left(), 0u);
  }
}

TEST(ShowResults, ChangesNoSharedState) {
  test::TestRig rig;
  BoardRows rows = test::EmptyRows();
  // Two counters each make a joint win, yet player 2 must remain the current player and the game
  // must stay running.
  rows[0] = "1122 5  ";
  test::PrepareGame(rig.run, rows, 2);
  rig.run.game.CounterCount = 4;
  rig.Keys("Enter");
  ShowResults(rig.run.console(), rig.run.game);
  EXPECT_EQ(test::BoardText(rig.run.game), test::AsText(rows));
  EXPECT_EQ(rig.run.game.CurrentPlayer, 2);
  EXPECT_EQ(rig.run.game.CounterCount, 4);
  EXPECT_EQ(rig.run.game.GameState, GameState::kRunning);
}

}  // namespace
}  // namespace truv
