/*
 * Counts the leaves of the game tree by playing every legal move on a copy of the position.
 */
#include "engine/perft.h"

#include "engine/moves.h"

namespace truv::engine {

namespace {

bool OnePlayerLeft(const Position& position) {
  int players_on_board = 0;
  for (const Bits counters : position.counters)
    players_on_board += counters != 0;
  return players_on_board == 1;
}

}  // namespace

std::uint64_t Perft(const Position& position, int depth) {
  if (depth == 0)
    return 1;
  if (OnePlayerLeft(position))
    return 0;
  Bits moves = LegalMoves(position);
  // Without marks, a legal move already proves that the game goes on, so EndOf is skipped. With
  // marks its scan can miss a move that LegalMoves finds.
  if (moves == 0 || position.marks != 0) {
    if (EndOf(position) != GameEnd::kNone)
      return 0;
  }
  if (moves == 0) {
    Position passed = position;
    PlayPass(passed);
    return Perft(passed, depth - 1);
  }
  if (depth == 1)
    return static_cast<std::uint64_t>(Count(moves));
  std::uint64_t leaves = 0;
  for (; moves != 0; moves &= moves - 1) {
    Position child = position;
    PlayMove(child, LowestSquare(moves));
    leaves += Perft(child, depth - 1);
  }
  return leaves;
}

}  // namespace truv::engine
