#include "rules/game_end.h"

namespace truv {

int SoleRemainingPlayer(const Board& board) {
  const CounterCounts counts = CountCounters(board);
  int sole = 0;
  for (int player = 1; player <= kPlayerSlotCount; ++player) {
    if (counts[static_cast<std::size_t>(player)] == 0)
      continue;
    if (sole != 0)
      return 0;
    sole = player;
  }
  return sole;
}

// After four steps the search is back where it started, so it cannot run on for
// ever when nobody else can take a turn.
int NextMover(const Board& board, const TakingPartTable& taking_part, int from) {
  int next = from;
  for (int step = 0; step < kPlayerSlotCount; ++step) {
    next = next % kPlayerSlotCount + 1;
    if (taking_part[static_cast<std::size_t>(next)] == 1 && HasCounters(board, next))
      return next;
  }
  return from;
}

}  // namespace truv
