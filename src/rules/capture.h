#pragma once

#include "rules/board.h"
#include "rules/square_list.h"

namespace truv {

struct Capture {
  int count = 0;  // counters of others closed in
  // Every square rewritten, in the order it was turned: each at most once.
  SquareList<kSquareCount> flips;
};

// Turns what the mover closes in from (row, col) in every direction. The square
// itself is left as it is: placing the counter is the caller's step.
Capture CaptureFrom(Board& board, int mover, int row, int col);

}  // namespace truv
