#include "engine/moves.h"

#include "engine/move_finders.h"

namespace truv::engine {

namespace {

constexpr Bits kInnerColumns = 0x7E7E7E7E7E7E7E7EULL;

// The squares of `run` reached from `seed` by steps of `step` bits, forwards
// and backwards, each square of the run joined to the seed. A run is at most six
// squares long: one step, one more, then two doubled steps. Written once for a
// single direction (Bits) and for four side by side (Lanes).
template <typename Squares>
struct Reach {
  Squares forward;
  Squares backward;
};

// By reference: a vector of four lanes passed by value to code built without
// AVX2 would change the calling convention.
template <typename Squares, typename Step>
__attribute__((always_inline)) inline void ReachAlong(const Squares& seed, const Squares& run,
                                                      const Step& step, Reach<Squares>& reach) {
  reach.forward = run & (seed << step);
  reach.backward = run & (seed >> step);
  reach.forward |= run & (reach.forward << step);
  reach.backward |= run & (reach.backward >> step);
  const Squares pairs_forward = run & (run << step);
  const Squares pairs_backward = pairs_forward >> step;
  const Step double_step = step + step;
  reach.forward |= pairs_forward & (reach.forward << double_step);
  reach.backward |= pairs_backward & (reach.backward >> double_step);
  reach.forward |= pairs_forward & (reach.forward << double_step);
  reach.backward |= pairs_backward & (reach.backward >> double_step);
}

// The squares beyond a run of `others` that starts next to an own counter, in
// both senses of one line direction (a shift by `step` bits). `others` must hold
// no square where a shift would wrap round to the next row.
template <int step>
Bits MovesBothWays(Bits own, Bits others) {
  Reach<Bits> reach;
  ReachAlong(own, others, step, reach);
  return (reach.forward << step) | (reach.backward >> step);
}

// The squares of `others` between `start` and an own counter, in both senses of
// one line direction; `others` masked as for MovesBothWays.
template <int step>
Bits FlipsBothWays(Bits own, Bits others, Bits start) {
  Reach<Bits> reach;
  ReachAlong(start, others, step, reach);
  const Bits closed_forward = (reach.forward << step) & own ? reach.forward : 0;
  const Bits closed_backward = (reach.backward >> step) & own ? reach.backward : 0;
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
  const Bits inner = others & kInnerColumns;
  const Lanes run = {inner, others, inner, inner};
  const Lanes mine = {own, own, own, own};
  Reach<Lanes> reach;
  ReachAlong(mine, run, step, reach);
  const Lanes moves = (reach.forward << step) | (reach.backward >> step);
  return (moves[0] | moves[1] | moves[2] | moves[3]) & ~(own | others);
}

__attribute__((target("avx2"))) Bits Avx2Flips(Bits own, Bits others, int square) {
  const Lanes step = {1, 8, 7, 9};
  const Bits inner = others & kInnerColumns;
  const Lanes run = {inner, others, inner, inner};
  const Lanes mine = {own, own, own, own};
  const Bits start_bit = BitOf(square);
  const Lanes start = {start_bit, start_bit, start_bit, start_bit};
  Reach<Lanes> reach;
  ReachAlong(start, run, step, reach);
  const Lanes none = {0, 0, 0, 0};
  // A comparison gives all ones in the lanes where it holds.
  reach.forward &= reinterpret_cast<Lanes>(((reach.forward << step) & mine) != none);
  reach.backward &= reinterpret_cast<Lanes>(((reach.backward >> step) & mine) != none);
  const Lanes flips = reach.forward | reach.backward;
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
