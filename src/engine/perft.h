#pragma once

#include <cstdint>

#include "engine/position.h"

namespace truv::engine {

// Positions reached after exactly `depth` turns. A forced pass is a turn of its
// own (the position after it is a node); a game that ended earlier has no leaves.
std::uint64_t Perft(const Position& position, int depth);

}  // namespace truv::engine
