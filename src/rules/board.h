#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace truv {

// A board square as the stored lists hold it: (column, row), both 1 to 8.
struct Square {
  int col = 0;
  int row = 0;
  friend bool operator==(const Square&, const Square&) = default;
};

constexpr int kBoardSide = 8;
constexpr int kSquareCount = kBoardSide * kBoardSide;
constexpr int kPlayerSlotCount = 4;
constexpr char kEmptyCell = ' ';

// The numeric value of a cell character: 1 to 5 for "1" to "5", 0 for anything else.
constexpr int CellValue(char cell) {
  return cell >= '1' && cell <= '5' ? cell - '0' : 0;
}
// "1" to "4"; a marked square "5" belongs to nobody.
constexpr bool IsPlayerCounter(char cell) {
  return cell >= '1' && cell <= '4';
}
// The cell character of player 1 to 4.
constexpr char CounterOf(int player) {
  return static_cast<char>('0' + player);
}
constexpr bool OnBoard(int row, int col) {
  return row >= 1 && row <= kBoardSide && col >= 1 && col <= kBoardSide;
}

// The 64 squares by row and column, 1 to 8. A cell holds what the game stored there:
// blank, a player's counter "1" to "4", a mark "5", or any other character read in.
class Board {
 public:
  Board() { cells_.fill(kEmptyCell); }

  // Blank for a square off the board.
  char At(int row, int col) const {
    return OnBoard(row, col) ? cells_[IndexOf(row, col)] : kEmptyCell;
  }
  // A square off the board is left alone.
  void Set(int row, int col, char cell) {
    if (OnBoard(row, col))
      cells_[IndexOf(row, col)] = cell;
  }
  // Row 1 to 8 from the first eight characters of text, blank past its end; any
  // other row is left alone.
  void SetRow(int row, std::string_view text) {
    if (!OnBoard(row, 1))
      return;
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(IndexOf(row, 1));
    const std::size_t taken = std::min<std::size_t>(text.size(), kBoardSide);
    std::copy_n(text.begin(), taken, first);
    std::fill(first + static_cast<std::ptrdiff_t>(taken), first + kBoardSide, kEmptyCell);
  }

  // The cells row by row, eight a row.
  const std::array<char, kSquareCount>& Cells() const { return cells_; }

  friend bool operator==(const Board&, const Board&) = default;

 private:
  static std::size_t IndexOf(int row, int col) {
    return static_cast<std::size_t>((row - 1) * kBoardSide + (col - 1));
  }

  std::array<char, kSquareCount> cells_{};
};

// Counters of players 1 to 4 (index 0 unused); blank and marked squares count for nobody.
using CounterCounts = std::array<int, kPlayerSlotCount + 1>;
CounterCounts CountCounters(const Board& board);
bool HasCounters(const Board& board, int player);

}  // namespace truv
