#pragma once

#include <vector>

#include "rules/board.h"

namespace truv {

struct Capture {
  int count = 0;              // counters of others closed in
  std::vector<Square> flips;  // every square rewritten, in the order it was turned
};

// Turns what the mover closes in from (row, col) in every direction. The square
// itself is left as it is: placing the counter is the caller's step.
Capture CaptureFrom(Board& board, int mover, int row, int col);

}  // namespace truv
