#pragma once

#include <array>

#include "rules/board.h"

namespace truv {

struct Direction {
  int row_step;
  int col_step;
  // A straight line also rewrites the own counter that closes it (and lists it).
  bool turns_closing_counter;
};

// West, east, south, north, then the diagonals: this order fixes the order of the
// flip list and the hint list.
constexpr std::array<Direction, 8> kDirections = {{
    {0, -1, true},
    {0, 1, true},
    {1, 0, true},
    {-1, 0, true},
    {-1, -1, false},
    {1, -1, false},
    {-1, 1, false},
    {1, 1, false},
}};

// How many counters of others (marks included) stand between (row, col) and the
// mover's next counter in the direction; 0 when the line meets a blank or the edge first.
// Inline: the scans for legal squares make eight walks a square, most of them a
// single step.
inline int WalkLine(const Board& board, int mover, int row, int col, const Direction& direction) {
  int count = 0;
  for (int r = row + direction.row_step, c = col + direction.col_step; OnBoard(r, c);
       r += direction.row_step, c += direction.col_step) {
    const int value = CellValue(board.At(r, c));
    if (value == 0)
      return 0;
    if (value == mover)
      return count;
    ++count;
  }
  return 0;
}

}  // namespace truv
