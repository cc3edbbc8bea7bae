#pragma once

#include <span>
#include <vector>

#include "rules/board.h"

namespace truv {

struct LegalMoves {
  // One entry per square and capturing direction, so a square can stand more than once.
  std::vector<Square> hints;
  // Each legal square once, in reading order.
  std::vector<Square> squares;
};

// The squares where the mover captures, in reading order. On the way every cell that
// holds no player's counter is blanked, so a mark still ahead of the scan captures
// like a counter of another player, and one behind it no longer does.
LegalMoves FindLegalMoves(Board& board, int mover);

// Whether the player would find a legal square (on a copy: the marks stay).
bool CanMove(const Board& board, int player);
// Whether any of the players can move; false when none can, or for no players.
bool AnyCanMove(const Board& board, std::span<const int> players);

}  // namespace truv
