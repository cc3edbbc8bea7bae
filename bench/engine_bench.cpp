// The engine: perft from the start, search speed in two-player middle games,
// and the time each level takes for a move.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/levels.h"
#include "engine/perft.h"

namespace truv::engine {
namespace {

// Middle-game positions of random games, `plies` moves from the start.
std::vector<Position> MiddleGames(int players, int plies, int count) {
  std::vector<Position> positions;
  std::mt19937_64 random(12345);
  while (static_cast<int>(positions.size()) < count) {
    Position position = StartPosition(players);
    bool alive = true;
    for (int ply = 0; ply < plies && alive; ++ply) {
      Bits moves = LegalMoves(position);
      if (moves == 0) {
        PlayPass(position);
        continue;
      }
      for (auto skip = random() % static_cast<unsigned>(Count(moves)); skip > 0; --skip)
        moves &= moves - 1;
      PlayMove(position, LowestSquare(moves));
      alive = EndOf(position) == GameEnd::kNone;
    }
    if (alive && LegalMoves(position) != 0)
      positions.push_back(position);
  }
  return positions;
}

void BM_Perft(benchmark::State& state) {
  const int players = static_cast<int>(state.range(0));
  const int depth = static_cast<int>(state.range(1));
  std::uint64_t leaves = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(leaves = Perft(StartPosition(players), depth));
  state.counters["leaves"] = static_cast<double>(leaves);
}
BENCHMARK(BM_Perft)->Args({2, 8})->Args({3, 7})->Args({4, 7})->Unit(benchmark::kMillisecond);

// Nodes a second of the two-player search at a fixed depth, over 20 middle games.
void BM_DuelSearchNodes(benchmark::State& state) {
  const std::vector<Position> positions = MiddleGames(2, 24, 20);
  TranspositionTable table(kTableSizeLog2);
  const SearchLimits limits{static_cast<int>(state.range(0)), 0, ~std::uint64_t{0}};
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    for (const Position& position : positions)
      nodes += SearchDuel(position, limits, 1, table).nodes;
  }
  state.counters["nodes_per_s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DuelSearchNodes)->Arg(7)->Unit(benchmark::kMillisecond);

// The slowest move of a level over middle games and endings of two to four players.
void BM_LevelMove(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const int players = static_cast<int>(state.range(1));
  const int plies = static_cast<int>(state.range(2));
  const std::vector<Position> positions = MiddleGames(players, plies, 8);
  TranspositionTable table(kTableSizeLog2);
  for (auto _ : state) {
    for (const Position& position : positions)
      benchmark::DoNotOptimize(ChooseMove(position, level, 1, table));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(positions.size()));
}
BENCHMARK(BM_LevelMove)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {2}, {20, 44}})
    ->ArgsProduct({{2, 3, 4, 5}, {3, 4}, {20}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace truv::engine
