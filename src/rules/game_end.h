#pragma once

#include <array>

#include "rules/board.h"

namespace truv {

// The player whose counters alone are left on the board, or 0 while two or more
// (or none) have counters: a sole player has won.
int SoleRemainingPlayer(const Board& board);

// Slots 1 to 4 (index 0 unused): 1 for a player who takes part.
using TakingPartTable = std::array<int, kPlayerSlotCount + 1>;

// The next slot after `from`, in turn order, that takes part and still has counters;
// `from` itself when no other slot does.
int NextMover(const Board& board, const TakingPartTable& taking_part, int from);

}  // namespace truv
