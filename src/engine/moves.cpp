#include "engine/moves.h"

namespace truv::engine {

namespace {

constexpr Bits kInnerColumns = 0x7E7E7E7E7E7E7E7EULL;

// The squares beyond a run of `others` that starts next to an own counter, in
// both senses of one line direction (a shift by `step` bits). `others` must hold
// no square where a shift would wrap round to the next row.
template <int step>
Bits MovesBothWays(Bits own, Bits others) {
  Bits forward = others & (own << step);
  Bits backward = others & (own >> step);
  forward |= others & (forward << step);
  backward |= others & (backward >> step);
  const Bits pairs_forward = others & (others << step);
  const Bits pairs_backward = pairs_forward >> step;
  forward |= pairs_forward & (forward << (2 * step));
  backward |= pairs_backward & (backward >> (2 * step));
  forward |= pairs_forward & (forward << (2 * step));
  backward |= pairs_backward & (backward >> (2 * step));
  return (forward << step) | (backward >> step);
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
  const Bits inner = others & kInnerColumns;
  const Bits moves = MovesBothWays<1>(own, inner) | MovesBothWays<8>(own, others) |
                     MovesBothWays<7>(own, inner) | MovesBothWays<9>(own, inner);
  return moves & ~(own | others);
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
