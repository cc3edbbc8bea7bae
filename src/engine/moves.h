#pragma once

#include "engine/bits.h"

namespace truv::engine {

// The capture rule for any number of players: a line of squares held by others
// (other players' counters or marked squares, in any mix), closed by one of the
// mover's counters. `own` are the mover's counters, `others` everything else occupied.

// Empty squares where the mover captures something.
Bits LegalMoves(Bits own, Bits others);
// The squares captured by a move on `square`; empty when the move captures nothing.
Bits Flips(Bits own, Bits others, int square);

}  // namespace truv::engine
