#include "engine/moves.h"

namespace truv::engine {

namespace {

template <Direction direction>
Bits MovesAlong(Bits own, Bits others, Bits empty) {
  Bits line = Shift<direction>(own) & others;
  for (int step = 0; step < 5; ++step)
    line |= Shift<direction>(line) & others;
  return Shift<direction>(line) & empty;
}

template <Direction direction>
Bits FlipsAlong(Bits own, Bits others, Bits start) {
  Bits line = 0;
  Bits square = Shift<direction>(start);
  while (square & others) {
    line |= square;
    square = Shift<direction>(square);
  }
  return (square & own) ? line : 0;
}

}  // namespace

Bits LegalMoves(Bits own, Bits others) {
  const Bits empty = ~(own | others);
  return MovesAlong<Direction::kWest>(own, others, empty) |
         MovesAlong<Direction::kEast>(own, others, empty) |
         MovesAlong<Direction::kSouth>(own, others, empty) |
         MovesAlong<Direction::kNorth>(own, others, empty) |
         MovesAlong<Direction::kNorthWest>(own, others, empty) |
         MovesAlong<Direction::kSouthWest>(own, others, empty) |
         MovesAlong<Direction::kNorthEast>(own, others, empty) |
         MovesAlong<Direction::kSouthEast>(own, others, empty);
}

Bits Flips(Bits own, Bits others, int square) {
  const Bits start = BitOf(square);
  return FlipsAlong<Direction::kWest>(own, others, start) |
         FlipsAlong<Direction::kEast>(own, others, start) |
         FlipsAlong<Direction::kSouth>(own, others, start) |
         FlipsAlong<Direction::kNorth>(own, others, start) |
         FlipsAlong<Direction::kNorthWest>(own, others, start) |
         FlipsAlong<Direction::kSouthWest>(own, others, start) |
         FlipsAlong<Direction::kNorthEast>(own, others, start) |
         FlipsAlong<Direction::kSouthEast>(own, others, start);
}

}  // namespace truv::engine
