#include "rules/board.h"

namespace truv {

CounterCounts CountCounters(const Board& board) {
  CounterCounts counts{};
  for (int row = 1; row <= kBoardSide; ++row) {
    for (int col = 1; col <= kBoardSide; ++col) {
      const char cell = board.At(row, col);
      if (IsPlayerCounter(cell))
        ++counts[static_cast<std::size_t>(cell - '0')];
    }
  }
  return counts;
}

bool HasCounters(const Board& board, int player) {
  const char counter = CounterOf(player);
  for (int row = 1; row <= kBoardSide; ++row) {
    for (int col = 1; col <= kBoardSide; ++col) {
      if (board.At(row, col) == counter)
        return true;
    }
  }
  return false;
}

}  // namespace truv
