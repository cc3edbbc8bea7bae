#include "rules/legal_moves.h"

#include <algorithm>

#include "rules/line_walk.h"

namespace truv {

LegalMoves FindLegalMoves(Board& board, int mover) {
  LegalMoves found;
  for (int row = 1; row <= kBoardSide; ++row) {
    for (int col = 1; col <= kBoardSide; ++col) {
      if (!IsPlayerCounter(board.At(row, col)))
        board.Set(row, col, kEmptyCell);
      if (board.At(row, col) != kEmptyCell)
        continue;
      bool legal = false;
      for (const Direction& direction : kDirections) {
        if (WalkLine(board, mover, row, col, direction) == 0)
          continue;
        found.hints.push_back({col, row});
        legal = true;
      }
      if (legal)
        found.squares.push_back({col, row});
    }
  }
  return found;
}

bool CanMove(const Board& board, int player) {
  Board scanned = board;
  return !FindLegalMoves(scanned, player).squares.empty();
}

bool AnyCanMove(const Board& board, std::span<const int> players) {
  return std::any_of(players.begin(), players.end(),
                     [&board](int player) { return CanMove(board, player); });
}

}  // namespace truv
