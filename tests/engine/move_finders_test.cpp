// The portable and the AVX2 move finders against the game's own capture rule,
// and against each other, whichever of them the game picks on this machine.
#include "engine/move_finders.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <string_view>

#include "engine/bits.h"
#include "rules/board.h"
#include "rules/capture.h"

namespace truv::engine {
namespace {

// One implementation under test, held as plain function pointers so that the same checks can run
// on each. The pointers may be null when cannot_run gives a reason, so that has to be looked at
// before either is called.
struct Finder {
  const char* name;
  Bits (*legal_moves)(Bits own, Bits others);
  Bits (*flips)(Bits own, Bits others, int square);
  const char* cannot_run;  // why not on this machine; empty where it runs
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, which
// would otherwise appear as raw bytes.
void PrintTo(const Finder& finder, std::ostream* out) {
  *out << finder.name;
}

const Finder kPortable{"Portable", PortableLegalMoves, PortableFlips, ""};

#if defined(__x86_64__)
// Being built for x86-64 does not mean that the processor has AVX2, so this is asked at run time.
const Finder kAvx2{"Avx2", Avx2LegalMoves, Avx2Flips,
                   CpuHasAvx2() ? "" : "this processor has no AVX2"};
#else
const Finder kAvx2{"Avx2", nullptr, nullptr, "the AVX2 finder is built for x86-64 only"};
#endif

// Eight rows of ". 1 2 3 4 5" separated by "/", as the engine's board text.
Board BoardOf(std::string_view rows) {
  Board board;
  for (int row = 1; row <= kBoardSide; ++row) {
    for (int col = 1; col <= kBoardSide; ++col) {
      // Each row takes nine characters, eight cells and a slash. Row 2, column 1 is at index 9 and
      // row 8, column 8 at index 70, so the text must be at least 71 characters long.
      const char cell = rows[static_cast<std::size_t>((row - 1) * 9 + col - 1)];
      board.Set(row, col, cell == '.' ? kEmptyCell : cell);
    }
  }
  return board;
}

// The reverse of BoardOf, so a board printed by a failing test can be pasted into the edge cases
// as it stands.
std::string RowsOf(const Board& board) {
  std::string rows;
  for (int row = 1; row <= kBoardSide; ++row) {
    if (row > 1)
      rows += '/';
    for (int col = 1; col <= kBoardSide; ++col) {
      const char cell = board.At(row, col);
      rows += cell == kEmptyCell ? '.' : cell;
    }
  }
  return rows;
}

struct Table {
  Board board;
  int mover = 1;
};

// The finders' view of the table: the mover's counters and everything else occupied.
struct Sides {
  Bits own = 0;
  Bits others = 0;
};

Sides SidesOf(const Table& table) {
  Sides sides;
  for (int square = 0; square < kSquares; ++square) {
    const char cell = table.board.At(RowOf(square), ColOf(square));
    // The finders do not tell opponents apart: the other players' counters and the marks '5' go
    // into the same set.
    if (cell == CounterOf(table.mover))
      sides.own |= BitOf(square);
    else if (cell != kEmptyCell)
      sides.others |= BitOf(square);
  }
  return sides;
}

// The squares the game's rule turns for a move on `square`, and whether it is legal.
struct RulesMove {
  bool legal = false;
  Bits turned = 0;
};

RulesMove RulesAnswer(const Table& table, int square) {
  Board after = table.board;
  const int row = RowOf(square);
  const int col = ColOf(square);
  RulesMove move;
  // The capture works on a copy. Comparing that copy with the untouched board afterwards shows
  // which squares the rule turned, without relying on what it reports about them.
  move.legal = CaptureFrom(after, table.mover, row, col).count > 0;
  for (int other = 0; other < kSquares; ++other) {
    if (after.At(RowOf(other), ColOf(other)) != table.board.At(RowOf(other), ColOf(other)))
      move.turned |= BitOf(other);
  }
  return move;
}

std::string SquareOnTable(const Table& table, int square) {
  return RowsOf(table.board) + " player " + std::to_string(table.mover) + " row " +
         std::to_string(RowOf(square)) + " col " + std::to_string(ColOf(square));
}

// Where the finder and the rule part on this table, or "" when they agree.
std::string DifferenceFromRules(const Finder& finder, const Table& table) {
  const auto [own, others] = SidesOf(table);
  const Bits legal = finder.legal_moves(own, others);
  for (int square = 0; square < kSquares; ++square) {
    const bool found = (legal & BitOf(square)) != 0;
    // On an occupied square the finder must not see a legal move. Neither the rule nor flips is
    // asked about such a square.
    if (table.board.At(RowOf(square), ColOf(square)) != kEmptyCell) {
      if (found)
        return SquareOnTable(table, square) + ": an occupied square found legal";
      continue;
    }
    const RulesMove rules = RulesAnswer(table, square);
    if (found != rules.legal)
      return SquareOnTable(table, square) + ": legal squares differ";
    // This is checked on illegal empty squares too, so flips has to match the rule even where
    // there is nothing to turn.
    if (finder.flips(own, others, square) != rules.turned)
      return SquareOnTable(table, square) + ": flipped squares differ";
  }
  return "";
}

// A board of `players` counters and marks, filled more or less densely.
Table RandomTable(std::mt19937_64& random, int players) {
  Table table;
  // Gives 1 to 7, the number of eighths to fill. With 3, a square is filled when the draw is 0, 1
  // or 2, which comes to about 24 of the 64 squares.
  const auto fill_eighths = static_cast<int>(1 + random() % 7);
  for (int square = 0; square < kSquares; ++square) {
    if (static_cast<int>(random() % 8) >= fill_eighths)
      continue;
    // About one filled square in eight becomes a mark '5', which belongs to no player; the others
    // get the counter of a random player.
    const char cell = random() % 8 == 0 ? '5' : CounterOf(1 + static_cast<int>(random() % players));
    table.board.Set(RowOf(square), ColOf(square), cell);
  }
  // The mover is drawn without looking at the board, so now and then it has no counters on it.
  table.mover = 1 + static_cast<int>(random() % players);
  return table;
}

struct EdgeCase {
  const char* what;
  const char* rows;
  int mover;
  // A fixed answer besides the rule's own, so a case that no longer sets up what its name says is
  // noticed even when finder and rule agree.
  bool captures;  // whether the mover has any legal square
};

// In "a full row out of a corner", player 1 holds column 1 and takes the six counters in columns 2
// to 7 by playing column 8. In "marks closed in", playing column 2 takes three marks. In the
// wrapping case row 3 starts with 21: a finder that ran on from column 1 to the end of row 2 would
// find a move that does not exist.
const EdgeCase kEdgeCases[] = {
    {"the four corners by the diagonals",
     "......../.2....2./..2..2../...11.../...11.../..3..5../.3....5./........", 1, true},
    {"a full row out of a corner",
     "1222222./......../......../......../......../......../......../........", 1, true},
    {"a full column of every other kind",
     "......../.......2/.......3/.......4/.......5/.......2/.......3/.......1", 1, true},
    {"both full diagonals",
     "1......./.2....3./..3..2../...23.../...32.../..2..3../.3....2./1.......", 1, true},
    {"lines that would wrap round the end of a row",
     "......../......../21....../.......2/......1./......../2......./.1......", 1, false},
    {"lines open at an end, own counters next to a square",
     "......../......../......../.22.1.../......../......../......../21......", 1, false},
    {"a mover without counters",
     "......../......../......../...12.../...21.../......../......../........", 3, false},
    {"a full board", "11111111/22222222/33333333/44444444/55555555/11111111/22222222/33333333", 2,
     false},
    {"a full board but a corner",
     ".2222222/22222222/22222222/22222222/22222222/22222222/22222222/22222221", 1, true},
    {"marks closed in", "......../......../......../..5551../......../......../......../........",
     1, true},
};

class MoveFinderTest : public testing::TestWithParam<Finder> {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the null pointers of a finder that was
    // not built are never called.
    if (*GetParam().cannot_run != '\0')
      GTEST_SKIP() << GetParam().cannot_run;
  }
};

TEST_P(MoveFinderTest, AgreesWithTheRulesAtTheEdges) {
  for (const EdgeCase& test : kEdgeCases) {
    const Table table{BoardOf(test.rows), test.mover};
    EXPECT_EQ(DifferenceFromRules(GetParam(), table), "") << test.what;
    const Sides sides = SidesOf(table);
    EXPECT_EQ(GetParam().legal_moves(sides.own, sides.others) != 0, test.captures) << test.what;
  }
}

TEST_P(MoveFinderTest, AgreesWithTheRulesOnRandomBoards) {
  // The seed is fixed and the values are cut down by remainder rather than by a library
  // distribution, whose results may differ between standard libraries. A failing board therefore
  // comes up again on the next run.
  std::mt19937_64 random(20261221);
  for (int players = 2; players <= 4; ++players) {
    for (int board = 0; board < 500; ++board)
      ASSERT_EQ(DifferenceFromRules(GetParam(), RandomTable(random, players)), "");
  }
}

// The AVX2 finder is listed even where it cannot run, so the report shows it as skipped instead of
// leaving it out.
INSTANTIATE_TEST_SUITE_P(Finders, MoveFinderTest, testing::Values(kPortable, kAvx2),
                         [](const testing::TestParamInfo<Finder>& info) {
                           return std::string(info.param.name);
                         });

// Far more boards than the rules could check in the time: the finders only.
TEST(MoveFinders, Avx2AgreesWithPortable) {
  // This test stands outside the fixture, so it has to make the check for a missing finder itself.
  if (*kAvx2.cannot_run != '\0')
    GTEST_SKIP() << kAvx2.cannot_run;
  std::mt19937_64 random(4);
  for (int players = 2; players <= 4; ++players) {
    for (int board = 0; board < 20000; ++board) {
      const Table table = RandomTable(random, players);
      const auto [own, others] = SidesOf(table);
      // The squares with a move must agree before the flips are compared square by square; over
      // the three player counts this covers 60000 boards.
      ASSERT_EQ(kAvx2.legal_moves(own, others), kPortable.legal_moves(own, others))
          << RowsOf(table.board) << " player " << table.mover;
      for (int square = 0; square < kSquares; ++square) {
        // Flips are compared on empty squares only, legal or not, as in the comparison with the
        // rules.
        if ((own | others) & BitOf(square))
          continue;
        ASSERT_EQ(kAvx2.flips(own, others, square), kPortable.flips(own, others, square))
            << RowsOf(table.board) << " player " << table.mover << " square " << square;
      }
    }
  }
}

}  // namespace
}  // namespace truv::engine
