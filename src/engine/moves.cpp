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

Bits PortableLegalMoves(Bits own, Bits others) {
  const Bits inner = others & kInnerColumns;
  const Bits moves = MovesBothWays<1>(own, inner) | MovesBothWays<8>(own, others) |
                     MovesBothWays<7>(own, inner) | MovesBothWays<9>(own, inner);
  return moves & ~(own | others);
}

#if defined(__x86_64__)
// The four line directions side by side, one to a lane of an AVX2 register.
using Lanes = std::uint64_t __attribute__((vector_size(32)));

__attribute__((target("avx2"))) Bits Avx2LegalMoves(Bits own, Bits others) {
  const Lanes step = {1, 8, 7, 9};
  const Lanes double_step = {2, 16, 14, 18};
  const Bits inner = others & kInnerColumns;
  const Lanes run = {inner, others, inner, inner};
  const Lanes mine = {own, own, own, own};
  Lanes forward = run & (mine << step);
  Lanes backward = run & (mine >> step);
  forward |= run & (forward << step);
  backward |= run & (backward >> step);
  const Lanes pairs_forward = run & (run << step);
  const Lanes pairs_backward = pairs_forward >> step;
  forward |= pairs_forward & (forward << double_step);
  backward |= pairs_backward & (backward >> double_step);
  forward |= pairs_forward & (forward << double_step);
  backward |= pairs_backward & (backward >> double_step);
  const Lanes moves = (forward << step) | (backward >> step);
  return (moves[0] | moves[1] | moves[2] | moves[3]) & ~(own | others);
}

using MoveFinder = Bits (*)(Bits, Bits);
const MoveFinder kLegalMoves = __builtin_cpu_supports("avx2") ? Avx2LegalMoves : PortableLegalMoves;
#endif

}  // namespace

Bits LegalMoves(Bits own, Bits others) {
#if defined(__x86_64__)
  return kLegalMoves(own, others);
#else
  return PortableLegalMoves(own, others);
#endif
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
