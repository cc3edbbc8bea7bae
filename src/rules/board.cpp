/*
 * Answers questions about who has counters by plain scans over the board's 64 cells.
 */
#include "rules/board.h"

#include <algorithm>

namespace truv {

CounterCounts CountCounters(const Board& board) {
  CounterCounts counts{};
  for (const char cell : board.Cells()) {
    // This keeps the index within 1 to 4: '3' adds to counts[3].
    if (IsPlayerCounter(cell))
      ++counts[static_cast<std::size_t>(cell - '0')];
  }
  return counts;
}

bool HasCounters(const Board& board, int player) {
  const std::array<char, kSquareCount>& cells = board.Cells();
  return std::find(cells.begin(), cells.end(), CounterOf(player)) != cells.end();
}

}  // namespace truv
