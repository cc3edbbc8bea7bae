#include "engine/moves.h"

#include "engine/move_finders.h"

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

// The squares of `others` between `start` and an own counter, in both senses of
// one line direction; `others` masked as for MovesBothWays. A run is at most six
// squares long: one step, one more, then two doubled steps.
template <int step>
Bits FlipsBothWays(Bits own, Bits others, Bits start) {
  Bits forward = others & (start << step);
  Bits backward = others & (start >> step);
  forward |= others & (forward << step);
  backward |= others & (backward >> step);
  const Bits pairs_forward = others & (others << step);
  const Bits pairs_backward = pairs_forward >> step;
  forward |= pairs_forward & (forward << (2 * step));
  backward |= pairs_backward & (backward >> (2 * step));
  forward |= pairs_forward & (forward << (2 * step));
  backward |= pairs_backward & (backward >> (2 * step));
  const Bits closed_forward = (forward << step) & own ? forward : 0;
  const Bits closed_backward = (backward >> step) & own ? backward : 0;
  return closed_forward | closed_backward;
}

#if defined(__x86_64__)
// The four line directions side by side, one to a lane of an AVX2 register.
using Lanes = std::uint64_t __attribute__((vector_size(32)));
#endif

}  // namespace

Bits PortableFlips(Bits own, Bits others, int square) {
  const Bits start = BitOf(square);
  const Bits inner = others & kInnerColumns;
  return FlipsBothWays<1>(own, inner, start) | FlipsBothWays<8>(own, others, start) |
         FlipsBothWays<7>(own, inner, start) | FlipsBothWays<9>(own, inner, start);
}

Bits PortableLegalMoves(Bits own, Bits others) {
  const Bits inner = others & kInnerColumns;
  const Bits moves = MovesBothWays<1>(own, inner) | MovesBothWays<8>(own, others) |
                     MovesBothWays<7>(own, inner) | MovesBothWays<9>(own, inner);
  return moves & ~(own | others);
}

#if defined(__x86_64__)
bool CpuHasAvx2() {
  return __builtin_cpu_supports("avx2");
}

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

__attribute__((target("avx2"))) Bits Avx2Flips(Bits own, Bits others, int square) {
  const Lanes step = {1, 8, 7, 9};
  const Lanes double_step = {2, 16, 14, 18};
  const Bits inner = others & kInnerColumns;
  const Lanes run = {inner, others, inner, inner};
  const Lanes mine = {own, own, own, own};
  const Bits start_bit = BitOf(square);
  const Lanes start = {start_bit, start_bit, start_bit, start_bit};
  Lanes forward = run & (start << step);
  Lanes backward = run & (start >> step);
  forward |= run & (forward << step);
  backward |= run & (backward >> step);
  const Lanes pairs_forward = run & (run << step);
  const Lanes pairs_backward = pairs_forward >> step;
  forward |= pairs_forward & (forward << double_step);
  backward |= pairs_backward & (backward >> double_step);
  forward |= pairs_forward & (forward << double_step);
  backward |= pairs_backward & (backward >> double_step);
  const Lanes none = {0, 0, 0, 0};
  // A comparison gives all ones in the lanes where it holds.
  forward &= reinterpret_cast<Lanes>(((forward << step) & mine) != none);
  backward &= reinterpret_cast<Lanes>(((backward >> step) & mine) != none);
  const Lanes flips = forward | backward;
  return flips[0] | flips[1] | flips[2] | flips[3];
}

namespace {
using MoveFinder = Bits (*)(Bits, Bits);
const MoveFinder kLegalMoves = CpuHasAvx2() ? Avx2LegalMoves : PortableLegalMoves;
using FlipFinder = Bits (*)(Bits, Bits, int);
const FlipFinder kFlips = CpuHasAvx2() ? Avx2Flips : PortableFlips;
}  // namespace
#endif

Bits LegalMoves(Bits own, Bits others) {
#if defined(__x86_64__)
  return kLegalMoves(own, others);
#else
  return PortableLegalMoves(own, others);
#endif
}

Bits Flips(Bits own, Bits others, int square) {
#if defined(__x86_64__)
  return kFlips(own, others, square);
#else
  return PortableFlips(own, others, square);
#endif
}

}  // namespace truv::engine
