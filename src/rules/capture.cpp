/*
 * Captures in two passes per direction: WalkLine counts the counters closed in, then TurnLine
 * rewrites that many squares and lists them.
 */
#include "rules/capture.h"

#include "rules/line_walk.h"

namespace truv {

namespace {

void TurnLine(Board& board, int mover, int row, int col, const Direction& direction, int captured,
              SquareList<kSquareCount>& flips) {
  // With 2 captured, a straight line rewrites 3 squares, the closing counter included, yet
  // capture.count grows by only 2.
  const int squares = direction.turns_closing_counter ? captured + 1 : captured;
  for (int i = 0; i < squares; ++i) {
    row += direction.row_step;
    col += direction.col_step;
    board.Set(row, col, CounterOf(mover));
    flips.Add({col, row});
  }
}

}  // namespace

Capture CaptureFrom(Board& board, int mover, int row, int col) {
  Capture capture;
  for (const Direction& direction : kDirections) {
    const int captured = WalkLine(board, mover, row, col, direction);
    if (captured > 0)
      TurnLine(board, mover, row, col, direction, captured, capture.flips);
    capture.count += captured;
  }
  return capture;
}

}  // namespace truv
