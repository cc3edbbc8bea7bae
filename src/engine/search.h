#pragma once

#include <cstdint>

#include "engine/position.h"
#include "engine/transposition.h"

namespace truv::engine {

constexpr int kPass = -1;

// How far a search may go. Work is bounded by nodes, not by the clock, so that
// the same position, limits and seed always give the same move.
struct SearchLimits {
  int max_depth = 1;      // plies of the middle-game search
  int exact_empties = 0;  // solved to the end at or below this many empty squares
  std::uint64_t node_budget = 0;
};

struct SearchOutcome {
  int square = kPass;
  int score = 0;
  int depth = 0;       // the deepest iteration that completed
  bool exact = false;  // the score is the game's true result
  std::uint64_t nodes = 0;
};

// For three or four players: whom the opponents are assumed to play against.
enum class TableStrategy {
  kParanoid,   // every other player plays against the mover
  kBestReply,  // one other player's strongest reply; the rest play their likely moves
};

// Two players: iterative-deepening negascout with the table, and an exact
// solver for the last empty squares. Equal moves are chosen among by `seed`.
SearchOutcome SearchDuel(const Position& position, const SearchLimits& limits, std::uint64_t seed,
                         TranspositionTable& table);

// Three or four players, by the given strategy.
SearchOutcome SearchTable(const Position& position, const SearchLimits& limits, std::uint64_t seed,
                          TableStrategy strategy);

// A fixed order of the moves in which a seed breaks the ties: moves that the
// order keys rank equal come in an order that depends on the seed.
std::uint64_t TieBreak(std::uint64_t seed, std::uint64_t position_key, int square);

}  // namespace truv::engine
