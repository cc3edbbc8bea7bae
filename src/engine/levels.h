#pragma once

#include <cstdint>

#include "engine/position.h"
#include "engine/search.h"

namespace truv::engine {

constexpr int kLowestLevel = 1;
constexpr int kHighestLevel = 5;

// A level's search: level 1 is a beginner who plays by the counters a move
// turns and often misjudges; each level above plays better. A depth of 0 takes
// the move that turns the most counters.
struct Level {
  SearchLimits limits;
  int blunder_percent = 0;  // how often it plays a random legal move instead
};
Level LevelSettings(int level, int players_in_play);

// The computer's choice for the seat to move: a square, or kPass when the seat
// has no legal move. The same position, level and seed always give the same choice.
// `table` is the search's memory, cleared at every search; one table serves one
// search at a time.
SearchOutcome ChooseMove(const Position& position, int level, std::uint64_t seed,
                         TranspositionTable& table);

// The search the levels use for three or four players.
constexpr TableStrategy kTableStrategy = TableStrategy::kBestReply;

// A one-ply player that takes the move turning the most counters.
int GreedyMove(const Position& position, std::uint64_t seed);

// With the search strategy for three and four players named, for measuring one
// against the other.
SearchOutcome ChooseMoveWith(const Position& position, int level, std::uint64_t seed,
                             TranspositionTable& table, TableStrategy strategy);

// A table big enough for the highest level.
constexpr int kTableSizeLog2 = 20;

}  // namespace truv::engine
