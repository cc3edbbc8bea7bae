#pragma once

#include <array>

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
int CellValue(char cell);
// "1" to "4"; a marked square "5" belongs to nobody.
bool IsPlayerCounter(char cell);
// The cell character of player 1 to 4.
char CounterOf(int player);
bool OnBoard(int row, int col);

// The 64 squares by row and column, 1 to 8. A cell holds what the game stored there:
// blank, a player's counter "1" to "4", a mark "5", or any other character read in.
class Board {
 public:
  Board() { cells_.fill(kEmptyCell); }

  // Blank for a square off the board.
  char At(int row, int col) const;
  // A square off the board is left alone.
  void Set(int row, int col, char cell);

  friend bool operator==(const Board&, const Board&) = default;

 private:
  std::array<char, kSquareCount> cells_{};
};

// Counters of players 1 to 4 (index 0 unused); blank and marked squares count for nobody.
using CounterCounts = std::array<int, kPlayerSlotCount + 1>;
CounterCounts CountCounters(const Board& board);
bool HasCounters(const Board& board, int player);

}  // namespace truv
