/*
 * Plays a match between computer players and adds up wins, draws and counter differences.
 * PlayMatch spreads the games over threads; for each game it works out the seating and an opening
 * seed, and PlayGame plays from that opening to the end. Results are kept by contestant and not by
 * seat, which lets Score add them up although the seats rotate. Scoring starts after all threads
 * have been joined, so the standings need no lock.
 */
#include "tools/ai/match.h"

#include <algorithm>
#include <random>
#include <thread>

#include "engine/moves.h"

namespace truv::tools {

namespace {

using engine::Position;

struct GameResult {
  std::vector<int> counters;  // per contestant
};

// The position depends on the arguments alone, so the games of one group get the same opening.
// Taking the raw generator output modulo the move count avoids the library's distributions, whose
// results differ between implementations.
Position Opening(int players, int plies, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  Position position = engine::StartPosition(players);
  for (int ply = 0; ply < plies; ++ply) {
    engine::Bits moves = engine::LegalMoves(position);
    // Leaves the opening short when the player to move has to pass; PlayGame then plays the pass.
    // It also keeps the modulo below from dividing by zero.
    if (moves == 0)
      break;
    // Each round clears the lowest set bit. With moves 10110 in binary and a skip of 1, 10100 is
    // left and its lowest bit is the move played.
    for (auto skip = random() % static_cast<unsigned>(engine::Count(moves)); skip > 0; --skip)
      moves &= moves - 1;
    engine::PlayMove(position, engine::LowestSquare(moves));
    // An opening that ended the game would leave the contestants nothing to play, so the plain
    // start position is used instead.
    if (engine::EndOf(position) != engine::GameEnd::kNone)
      return engine::StartPosition(players);
  }
  return position;
}

int MoveOf(const Contestant& contestant, const Position& position, std::uint64_t seed,
           engine::TranspositionTable& table) {
  if (contestant.level == 0)
    return engine::GreedyMove(position, seed);
  return engine::ChooseMoveWith(position, contestant.level, seed, table, contestant.strategy)
      .square;
}

// seat_of[c] is the seat contestant c plays.
GameResult PlayGame(const MatchSettings& settings, const std::vector<Contestant>& contestants,
                    const std::vector<int>& seat_of, std::uint64_t opening_seed,
                    engine::TranspositionTable& table) {
  Position position = Opening(settings.players, settings.opening_plies, opening_seed);
  // The inverse of seat_of, to find who moves from the seat to move: seat_of {1, 2, 0} gives
  // contestant_at {2, 0, 1} for the three seats in play.
  std::vector<int> contestant_at(engine::kMaxPlayers, 0);
  for (std::size_t c = 0; c < seat_of.size(); ++c)
    contestant_at[seat_of[c]] = static_cast<int>(c);
  while (engine::EndOf(position) == engine::GameEnd::kNone) {
    // The game is not over, so only this player is stuck: the turn passes without asking the
    // contestant for a move.
    if (engine::LegalMoves(position) == 0) {
      engine::PlayPass(position);
      continue;
    }
    const Contestant& mover = contestants[contestant_at[position.to_move]];
    engine::PlayMove(position, MoveOf(mover, position, settings.seed ^ opening_seed, table));
  }
  GameResult result;
  // Walking seat_of in order turns counts by seat back into counts by contestant.
  for (const int seat : seat_of)
    result.counters.push_back(engine::Count(position.counters[seat]));
  return result;
}

// Counters of 30, 20 and 14 give the first a win and differences of +10, -10 and -16. With 25, 25
// and 14 the first two get a draw each and a difference of 0, and the third gets only its -11.
void Score(const GameResult& result, std::vector<Standing>& standings) {
  const int top = *std::max_element(result.counters.begin(), result.counters.end());
  const auto at_top = std::count(result.counters.begin(), result.counters.end(), top);
  for (std::size_t c = 0; c < result.counters.size(); ++c) {
    int best_other = 0;
    for (std::size_t o = 0; o < result.counters.size(); ++o) {
      if (o != c)
        best_other = std::max(best_other, result.counters[o]);
    }
    standings[c].counter_difference += result.counters[c] - best_other;
    if (result.counters[c] == top)
      (at_top == 1 ? standings[c].wins : standings[c].draws) += 1;
  }
}

}  // namespace

// The name keeps the text as typed. "5/" and "5/other" are refused for their search,
// "greedy/paranoid" because what stands before the slash is not a level.
std::optional<Contestant> ParseContestant(const std::string& text) {
  if (text == "greedy")
    return Contestant{0, engine::kTableStrategy, text};
  std::string level_text = text;
  engine::TableStrategy strategy = engine::kTableStrategy;
  if (const auto slash = text.find('/'); slash != std::string::npos) {
    const std::string strategy_text = text.substr(slash + 1);
    if (strategy_text == "paranoid")
      strategy = engine::TableStrategy::kParanoid;
    else if (strategy_text == "best-reply")
      strategy = engine::TableStrategy::kBestReply;
    else
      return std::nullopt;
    level_text = text.substr(0, slash);
  }
  // Compares a single character, which works only while levels have one digit.
  if (level_text.size() != 1 || level_text[0] < '0' + engine::kLowestLevel ||
      level_text[0] > '0' + engine::kHighestLevel)
    return std::nullopt;
  return Contestant{level_text[0] - '0', strategy, text};
}

// There must be at least as many contestants as players, and jobs must be 1 or more, as it is the
// step of the game loop.
std::vector<Standing> PlayMatch(const MatchSettings& settings,
                                const std::vector<Contestant>& contestants) {
  const int players = settings.players;
  std::vector<GameResult> results(static_cast<std::size_t>(settings.games));
  // Job j plays games j, j + jobs and so on: 7 games in 3 jobs are split into 0 3 6, 1 4 and 2 5.
  // No two jobs write the same element of results, whose size is fixed beforehand. Each job has
  // its own table, so searches in different threads share none.
  auto play_share = [&](int job) {
    engine::TranspositionTable table(engine::kTableSizeLog2);
    for (int game = job; game < settings.games; game += settings.jobs) {
      const int rotation = game % players;
      std::vector<int> seat_of;
      for (int c = 0; c < players; ++c)
        seat_of.push_back((c + rotation) % players);
      // The integer division gives a group of games one seed. With three players, games 3, 4 and 5
      // share an opening and have rotations 0, 1 and 2.
      const std::uint64_t opening_seed = settings.seed * 1000003ULL + game / players;
      results[static_cast<std::size_t>(game)] =
          PlayGame(settings, contestants, seat_of, opening_seed, table);
    }
  };
  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread plays share 0 itself; one job starts no thread.
  for (int job = 1; job < settings.jobs; ++job)
    workers.emplace_back(play_share, job);
  play_share(0);
  // The threads use local variables by reference and must end before these go out of scope or the
  // results are read.
  for (std::thread& worker : workers)
    worker.join();
  std::vector<Standing> standings(contestants.size());
  for (const GameResult& result : results)
    Score(result, standings);
  return standings;
}

}  // namespace truv::tools
