/*
 * Walks outward from a square to count what the mover closes in there.
 */
#include "rules/line_walk.h"

namespace truv {

int WalkLine(const Board& board, int mover, int row, int col, const Direction& direction) {
  int count = 0;
  for (int r = row + direction.row_step, c = col + direction.col_step; OnBoard(r, c);
       r += direction.row_step, c += direction.col_step) {
    const int value = CellValue(board.At(r, c));
    if (value == 0)
      return 0;
    // A mover's counter right beside the start gives 0, as nothing lies between.
    if (value == mover)
      return count;
    ++count;
  }
  return 0;
}

}  // namespace truv
