/*
 * Checks the rules of the board game: reading and writing squares, capturing, listing legal moves,
 * and finding the winner and the next player to move. Boards are written as rows of text, which
 * FromRows turns into a Board with rows and columns counted from 1, and RowsOf turns back so that
 * results can be compared as text. The characters '1' to '4' are players' counters, ' ' is a
 * blank, and '5' is a mark that can be captured but belongs to no player. The longer tests loop
 * over tables of cases and print the case with a failure.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "rules/board.h"
#include "rules/capture.h"
#include "rules/game_end.h"
#include "rules/legal_moves.h"

namespace truv {
namespace {

using Rows = std::array<std::string_view, 8>;

// A string shorter than eight characters leaves the rest of its row as a new Board has it, and a
// longer one is cut at column 8. The index shifts by one because the board counts from 1 and the
// array from 0.
Board FromRows(const Rows& rows) {
  Board board;
  for (int row = 1; row <= 8; ++row) {
    const std::string_view text = rows[static_cast<std::size_t>(row - 1)];
    for (int col = 1; col <= 8 && static_cast<std::size_t>(col) <= text.size(); ++col)
      board.Set(row, col, text[static_cast<std::size_t>(col - 1)]);
  }
  return board;
}

std::vector<std::string> RowsOf(const Board& board) {
  std::vector<std::string> rows;
  for (int row = 1; row <= 8; ++row) {
    std::string text;
    for (int col = 1; col <= 8; ++col)
      text += board.At(row, col);
    rows.push_back(text);
  }
  return rows;
}

// Expected rows pass through a Board too, so a short row comes back eight characters long, as
// RowsOf always gives it.
std::vector<std::string> AsRows(const Rows& rows) {
  return RowsOf(FromRows(rows));
}

constexpr std::string_view kBlank = "        ";
const Rows kStart = {kBlank, kBlank, kBlank, "   12   ", "   21   ", kBlank, kBlank, kBlank};

TEST(Board, ReadsBlankOffTheBoardAndIgnoresWritesThere) {
  Board board = FromRows(kStart);
  const Board before = board;
  board.Set(0, 4, '1');
  board.Set(4, 9, '1');
  EXPECT_EQ(board, before);
  EXPECT_EQ(board.At(0, 4), ' ');
  EXPECT_EQ(board.At(9, 1), ' ');
  EXPECT_EQ(board.At(4, 4), '1');
  EXPECT_EQ(board.At(4, 5), '2');
}

TEST(Board, SetsARowFromItsFirstEightCharactersBlankPastTheEnd) {
  Board board = FromRows(kStart);
  // Row 4 loses its "xy". Row 5 held "   21   " before, so the expected "21      " shows that the
  // old counters in columns 4 and 5 are cleared, not kept.
  board.SetRow(4, "12345678xy");
  board.SetRow(5, "21");
  board.SetRow(6, "");
  board.SetRow(0, "11111111");
  board.SetRow(9, "11111111");
  EXPECT_EQ(RowsOf(board),
            AsRows({kBlank, kBlank, kBlank, "12345678", "21      ", kBlank, kBlank, kBlank}));
}

TEST(Board, CountsCountersOfPlayersOnlyNotMarks) {
  // Player 1 has one counter in the first row and two in the second, player 4 one in the first and
  // one in the last. The 5s and the x add nothing, and entry 0 belongs to no player.
  const Board board = FromRows({"1234 55x", "11", kBlank, kBlank, kBlank, kBlank, kBlank, "4"});
  EXPECT_EQ(CountCounters(board), (CounterCounts{0, 3, 1, 1, 2}));
  EXPECT_TRUE(HasCounters(board, 3));
  EXPECT_FALSE(HasCounters(FromRows(kStart), 3));
}

struct CaptureCase {
  const char* what;
  Rows before;
  int mover;
  int row;
  int col;
  // Can be smaller than the number of flips, since a straight line also lists the mover's own
  // counter that closes it.
  int captured;
  // Squares are {column, row}, the reverse of the row and col above, and their order matters to
  // the comparison.
  std::vector<Square> flips;
  Rows after;
};

TEST(CaptureFrom, TurnsWhatTheMoverClosesIn) {
  // In the three-line case, played at column 3 of row 3, west gives {2, 3} and the closing {1, 3},
  // north gives {3, 2} and the closing {3, 1}, and the diagonal gives only {2, 2}: five flips, but
  // three captured.
  const std::vector<CaptureCase> cases = {
      {"a straight line lists its closing counter",
       {" 221    ", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank},
       1,
       1,
       1,
       2,
       {{2, 1}, {3, 1}, {4, 1}},
       {" 111    ", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank}},
      {"a diagonal does not",
       {kBlank, " 2      ", "  1     ", kBlank, kBlank, kBlank, kBlank, kBlank},
       1,
       1,
       1,
       1,
       {{2, 2}},
       {kBlank, " 1      ", "  1     ", kBlank, kBlank, kBlank, kBlank, kBlank}},
      {"any mix of other players and marks is captured",
       {" 2351   ", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank},
       1,
       1,
       1,
       3,
       {{2, 1}, {3, 1}, {4, 1}, {5, 1}},
       {" 1111   ", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank}},
      {"a line that reaches the edge captures nothing",
       {" 2222222", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank},
       1,
       1,
       1,
       0,
       {},
       {" 2222222", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank}},
      {"a blank breaks the line",
       {" 2 1    ", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank},
       1,
       1,
       1,
       0,
       {},
       {" 2 1    ", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank}},
      {"west, north, then north-west",
       {"1 1     ", " 22     ", "12      ", kBlank, kBlank, kBlank, kBlank, kBlank},
       1,
       3,
       3,
       3,
       {{2, 3}, {1, 3}, {3, 2}, {3, 1}, {2, 2}},
       {"1 1     ", " 11     ", "11      ", kBlank, kBlank, kBlank, kBlank, kBlank}},
      {"player 3 from the four-player start",
       {kBlank, kBlank, "   4    ", "  312   ", "   213  ", "    4   ", kBlank, kBlank},
       3,
       4,
       6,
       2,
       {{5, 4}, {4, 4}, {3, 4}},
       {kBlank, kBlank, "   4    ", "  333   ", "   213  ", "    4   ", kBlank, kBlank}},
  };
  for (const CaptureCase& c : cases) {
    Board board = FromRows(c.before);
    // The board is changed in place, but the square moved to stays blank: " 221    " played at
    // column 1 becomes " 111    ".
    const Capture capture = CaptureFrom(board, c.mover, c.row, c.col);
    EXPECT_EQ(capture.count, c.captured) << c.what;
    EXPECT_EQ(std::vector<Square>(capture.flips.begin(), capture.flips.end()), c.flips) << c.what;
    EXPECT_EQ(RowsOf(board), AsRows(c.after)) << c.what;
  }
}

struct ScanCase {
  const char* what;
  Rows before;
  int mover;
  std::vector<Square> hints;
  // The hinted squares without repeats: three hints at {3, 3} give one square.
  std::vector<Square> squares;
  Rows after;
};

// The scan goes row by row from the left and blanks marks as it passes them, so a mark can be
// captured only from squares scanned before it. In " 51     " column 1 still sees the 5, while in
// "15      " column 3 finds column 2 already blank.
TEST(FindLegalMoves, ListsTheSquaresAndBlanksTheMarks) {
  const std::vector<ScanCase> cases = {
      {"the two-player start",
       kStart,
       1,
       {{5, 3}, {6, 4}, {3, 5}, {4, 6}},
       {{5, 3}, {6, 4}, {3, 5}, {4, 6}},
       kStart},
      {"one hint per capturing direction",
       {"1 1     ", " 22     ", "12      ", kBlank, kBlank, kBlank, kBlank, kBlank},
       1,
       {{3, 3}, {3, 3}, {3, 3}},
       {{3, 3}},
       {"1 1     ", " 22     ", "12      ", kBlank, kBlank, kBlank, kBlank, kBlank}},
      {"a mark ahead of the scan captures",
       {" 51     ", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank},
       1,
       {{1, 1}},
       {{1, 1}},
       {"  1     ", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank}},
      {"a mark behind the scan is already blank",
       {"15      ", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank},
       1,
       {},
       {},
       {"1       ", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank}},
      {"stray characters are blanked too",
       {"x21     ", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank},
       1,
       {{1, 1}},
       {{1, 1}},
       {" 21     ", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank}},
  };
  for (const ScanCase& c : cases) {
    Board board = FromRows(c.before);
    const LegalMoves legal = FindLegalMoves(board, c.mover);
    EXPECT_EQ(legal.hints, c.hints) << c.what;
    EXPECT_EQ(legal.squares, c.squares) << c.what;
    EXPECT_EQ(RowsOf(board), AsRows(c.after)) << c.what;
  }
}

TEST(CanMove, LooksOnACopySoTheMarksStay) {
  const Board board =
      FromRows({" 51     ", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank});
  const Board before = board;
  EXPECT_TRUE(CanMove(board, 1));
  // Player 2 has no counter here to close a line with.
  EXPECT_FALSE(CanMove(board, 2));
  EXPECT_EQ(board, before);
}

TEST(AnyCanMove, FindsABlockedBoardWithEmptySquares) {
  // The lines that join the 2 at column 1 of row 2 to a 1 run off the board at their far ends, so
  // neither player has a blank square to capture from.
  const Board blocked =
      FromRows({" 11     ", "2       ", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank});
  const Board open = FromRows({" 21     ", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank});
  const std::vector<int> both = {1, 2};
  const std::vector<int> second = {2};
  const std::vector<int> nobody;
  EXPECT_FALSE(AnyCanMove(blocked, both));
  EXPECT_TRUE(AnyCanMove(open, both));
  // Player 2 captures from the other side, at column 4.
  EXPECT_TRUE(AnyCanMove(open, second));
  EXPECT_FALSE(AnyCanMove(open, nobody));
  EXPECT_FALSE(AnyCanMove(FromRows(kStart), std::vector<int>{3, 4}));
}

// Marks do not count as a player, and 0 stands both for an empty board and for two or more players
// left.
TEST(SoleRemainingPlayer, NamesTheWinnerOnlyWhenOnePlayerIsLeft) {
  const std::vector<std::pair<Rows, int>> cases = {
      {kStart, 0},
      {{"3  5    ", kBlank, kBlank, "  3     ", kBlank, kBlank, kBlank, kBlank}, 3},
      {{kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank}, 0},
      {{"55555555", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, "4"}, 4},
      {{"1       ", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, "       4"}, 0},
  };
  for (const auto& [rows, winner] : cases)
    EXPECT_EQ(SoleRemainingPlayer(FromRows(rows)), winner) << rows[0] << "/" << rows[7];
}

TEST(NextMover, SkipsSlotsOutOfTheGameOrWithoutCounters) {
  const Board board =
      FromRows({"1 3 4   ", kBlank, kBlank, kBlank, kBlank, kBlank, kBlank, kBlank});
  // Indexed by player number, so entry 0 is no player: here 1, 2 and 3 take part and 4 does not.
  const TakingPartTable three_taking_part = {0, 1, 1, 1, 0};
  struct Case {
    TakingPartTable taking_part;
    int from;
    int next;
  };
  const std::vector<Case> cases = {
      {three_taking_part, 1, 3},                           // 2 has no counters
      {three_taking_part, 3, 1},                           // 4 does not take part
      {three_taking_part, 2, 3}, {{0, 1, 1, 0, 0}, 1, 1},  // nobody else: the search comes back
      {{0, 1, 1, 1, 1}, 3, 4},   {{0, 0, 0, 0, 0}, 2, 2},
  };
  // The search wraps from 4 to 1 and ends at the slot it began from, which is returned even if
  // that slot is itself out of the game, as in the last case.
  for (const Case& c : cases)
    EXPECT_EQ(NextMover(board, c.taking_part, c.from), c.next) << "from " << c.from;
}

}  // namespace
}  // namespace truv
