#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/levels.h"

namespace truv::tools {

// One player of a match: a level of the engine, or the one-ply greedy player.
struct Contestant {
  int level = 0;  // 0: greedy
  engine::TableStrategy strategy = engine::kTableStrategy;
  std::string name;
};
std::optional<Contestant> ParseContestant(const std::string& text);

struct MatchSettings {
  int players = 2;
  int games = 2;
  int opening_plies = 6;
  std::uint64_t seed = 1;
  int jobs = 1;
};

// Per contestant, over the games of a match.
struct Standing {
  int wins = 0;
  int draws = 0;
  long long counter_difference = 0;  // own counters minus the best other's, summed
};

// Plays the games: each opening (random moves from the start) is played once
// with every rotation of the contestants over the seats, so the games come in
// groups of `players`.
std::vector<Standing> PlayMatch(const MatchSettings& settings,
                                const std::vector<Contestant>& contestants);

}  // namespace truv::tools
