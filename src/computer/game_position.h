#pragma once

#include "engine/position.h"

namespace truv {

struct Game;

// The engine's view of the game's board, players taking part and player to move.
engine::Position PositionOf(const Game& game);

}  // namespace truv
