#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/position.h"

namespace truv::engine {

// A board as eight rows of eight squares separated by "/", row 1 first: "." empty,
// "1" to "4" a player's counter, "5" a marked square.
std::optional<Position> ParseBoard(std::string_view rows, int players, int to_move_player);
std::string FormatBoard(const Position& position);

}  // namespace truv::engine
