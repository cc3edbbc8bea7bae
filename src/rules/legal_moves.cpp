#include "rules/legal_moves.h"

#include <algorithm>

#include "rules/line_walk.h"

namespace truv {

namespace {

// Scans the squares in reading order, blanking on the way every cell that holds no
// player's counter, and hands each blank square where the mover captures to take,
// with the number of directions it captures in; stops once take returns false.
template <typename Take>
void ScanSquares(Board& board, int mover, Take take) {
  for (int row = 1; row <= kBoardSide; ++row) {
    for (int col = 1; col <= kBoardSide; ++col) {
      if (IsPlayerCounter(board.At(row, col)))
        continue;
      board.Set(row, col, kEmptyCell);
      int capturing = 0;
      for (const Direction& direction : kDirections)
        capturing += WalkLine(board, mover, row, col, direction) != 0;
      if (capturing != 0 && !take(Square{col, row}, capturing))
        return;
    }
  }
}

}  // namespace

LegalMoves FindLegalMoves(Board& board, int mover) {
  LegalMoves found;
  ScanSquares(board, mover, [&found](Square square, int capturing) {
    found.hints.insert(found.hints.end(), static_cast<std::size_t>(capturing), square);
    found.squares.push_back(square);
    return true;
  });
  return found;
}

// The scan up to its first legal square is the whole scan's up to there.
bool CanMove(const Board& board, int player) {
  Board scanned = board;
  bool found = false;
  ScanSquares(scanned, player, [&found](Square, int) {
    found = true;
    return false;
  });
  return found;
}

bool AnyCanMove(const Board& board, std::span<const int> players) {
  return std::any_of(players.begin(), players.end(),
                     [&board](int player) { return CanMove(board, player); });
}

}  // namespace truv
