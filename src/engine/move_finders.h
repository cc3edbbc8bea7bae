#pragma once

#include "engine/bits.h"

namespace truv::engine {

// The two ways of finding legal squares and flips that LegalMoves and Flips pick
// between at start-up, open to the engine's tests so that each is checked on
// every machine that can run it, whichever one the game uses there.

Bits PortableLegalMoves(Bits own, Bits others);
Bits PortableFlips(Bits own, Bits others, int square);

#if defined(__x86_64__)
bool CpuHasAvx2();
// Only where CpuHasAvx2().
__attribute__((target("avx2"))) Bits Avx2LegalMoves(Bits own, Bits others);
__attribute__((target("avx2"))) Bits Avx2Flips(Bits own, Bits others, int square);
#endif

}  // namespace truv::engine
