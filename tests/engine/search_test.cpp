/*
 * Compares the two-player solver with a plain minimax on random endings, and checks that the
 * levels choose legal, repeatable and winning moves. RandomPosition supplies boards on which the
 * mover has a move, and PerfectDifference plays them out through the engine's own rule functions.
 * The random generators have fixed seeds, so each run of the tests meets the same boards.
 */
#include "engine/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "engine/board_text.h"
#include "engine/evaluation.h"
#include "engine/levels.h"
#include "engine/moves.h"

namespace truv::engine {
namespace {

// Plays random moves from the start until `empties` squares are left; nullopt
// when the game ends first.
std::optional<Position> RandomPosition(int players, int empties, std::mt19937_64& random) {
  Position position = StartPosition(players);
  while (Count(~position.Occupied()) > empties) {
    // A pass fills no square, so on a blocked board the loop would never finish without this
    // check.
    if (EndOf(position) != GameEnd::kNone)
      return std::nullopt;
    Bits moves = LegalMoves(position);
    if (moves == 0) {
      PlayPass(position);
      continue;
    }
    // Clears that many of the lowest moves, so the lowest one left is the pick: with 3 moves and a
    // skip of 2 it is the third.
    for (auto skip = random() % static_cast<unsigned>(Count(moves)); skip > 0; --skip)
      moves &= moves - 1;
    PlayMove(position, LowestSquare(moves));
  }
  if (EndOf(position) != GameEnd::kNone || LegalMoves(position) == 0)
    return std::nullopt;
  return position;
}

// The final counter difference for `seat` with both sides playing perfectly,
// by plain minimax over the position's own rules.
int PerfectDifference(const Position& position, int seat) {
  // Must come before the pass below, which would otherwise recurse without end once neither side
  // can move. The 1 - seat ties this to two players.
  if (EndOf(position) != GameEnd::kNone)
    return Count(position.counters[seat]) - Count(position.counters[1 - seat]);
  Bits moves = LegalMoves(position);
  if (moves == 0) {
    Position passed = position;
    PlayPass(passed);
    return PerfectDifference(passed, seat);
  }
  const bool maximise = position.to_move == seat;
  // Counter differences lie between -64 and 64, so the starting 100 gives way to the first value.
  int best = maximise ? -100 : 100;
  for (; moves != 0; moves &= moves - 1) {
    Position next = position;
    PlayMove(next, LowestSquare(moves));
    const int value = PerfectDifference(next, seat);
    best = maximise ? std::max(best, value) : std::min(best, value);
  }
  return best;
}

TEST(EngineSearch, SolverFindsThePerfectResultAndAMoveThatReachesIt) {
  std::mt19937_64 random(7);
  int solved = 0;
  while (solved < 30) {
    const std::optional<Position> position = RandomPosition(2, 9, random);
    if (!position)
      continue;
    TranspositionTable table(16);
    const SearchOutcome outcome = SearchDuel(*position, {1, 9, ~std::uint64_t{0}}, 1, table);
    const int seat = position->to_move;
    const int perfect = PerfectDifference(*position, seat);
    ASSERT_TRUE(outcome.exact);
    EXPECT_EQ(outcome.score, FinalScore(perfect));
    Position after = *position;
    PlayMove(after, outcome.square);
    // The move is judged by the result it leads to, not by its square, because several moves can
    // be equally good.
    EXPECT_EQ(PerfectDifference(after, seat), perfect);
    ++solved;
  }
}

TEST(EngineSearch, EveryLevelPlaysALegalMoveAndPassesOnlyWithout) {
  std::mt19937_64 random(11);
  TranspositionTable table(kTableSizeLog2);
  for (int players = 2; players <= 4; ++players) {
    for (int empties : {50, 30, 12}) {
      const std::optional<Position> position = RandomPosition(players, empties, random);
      if (!position)
        continue;
      // The highest levels search long; the endings keep them short.
      const int highest = empties <= 12 ? kHighestLevel : 3;
      for (int level = kLowestLevel; level <= highest; ++level) {
        const SearchOutcome outcome = ChooseMove(*position, level, 3, table);
        // RandomPosition only returns boards with a legal move, so a pass is wrong here, and BitOf
        // below needs a real square.
        ASSERT_NE(outcome.square, kPass);
        EXPECT_NE(LegalMoves(*position) & BitOf(outcome.square), 0U)
            << players << " players, level " << level;
      }
    }
  }
  Position stuck = StartPosition(2);
  stuck.counters = {BitOf(SquareOf(1, 1)), BitOf(SquareOf(8, 8)), 0, 0};
  EXPECT_EQ(ChooseMove(stuck, kHighestLevel, 1, table).square, kPass);
}

TEST(EngineSearch, SameSeedSameMoveAndSeedsChooseAmongEqualMoves) {
  const Position start = StartPosition(2);
  TranspositionTable first(16);
  TranspositionTable second(kTableSizeLog2);
  for (int level = kLowestLevel; level <= 4; ++level) {
    std::set<int> chosen;
    for (std::uint64_t seed = 0; seed < 16; ++seed) {
      // Both tables are kept across seeds and levels, so the choice must not depend on which table
      // is used or on what earlier searches left in it.
      const int square = ChooseMove(start, level, seed, first).square;
      EXPECT_EQ(ChooseMove(start, level, seed, second).square, square) << "level " << level;
      chosen.insert(square);
    }
    // The four opening moves are mirror images of each other.
    EXPECT_GT(chosen.size(), 1U) << "level " << level;
  }
}

// Moving on (4,5) captures the last counters of every other player; (6,4)
// captures one.
TEST(EngineSearch, TakesTheWinThatEndsTheGame) {
  const std::optional<Position> position =
      ParseBoard("......../......../......../1234.1../....2.../....1.../......../........", 4, 1);
  ASSERT_TRUE(position.has_value());
  // From (4,5) the line left takes 4, 3 and 2 up to the 1 on (4,1), and the line down takes the 2
  // on (5,5). From (6,4) only that last 2 is taken, along the diagonal to (4,6).
  ASSERT_EQ(LegalMoves(*position), BitOf(SquareOf(4, 5)) | BitOf(SquareOf(6, 4)));
  TranspositionTable table(16);
  for (const TableStrategy strategy : {TableStrategy::kParanoid, TableStrategy::kBestReply}) {
    for (int level = 2; level <= kHighestLevel; ++level)
      EXPECT_EQ(ChooseMoveWith(*position, level, 1, table, strategy).square, SquareOf(4, 5))
          << "level " << level;
  }
}

}  // namespace
}  // namespace truv::engine
