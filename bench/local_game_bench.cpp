// Whole headless LocalMode games from their key scripts, and the legal-move scan.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "game/board.h"
#include "game/game_planner.h"
#include "game/rules.h"
#include "headless_run.h"

namespace truv::bench {
namespace {

using test::Style;

// The drive, the plan and the parsed keys are made once, before the timing starts; every iteration
// then plays the same script.
void PlayWholeGame(benchmark::State& state, const std::vector<std::string>& names,
                   const std::array<Style, 5>& styles) {
  const PictureDrive drive;
  const test::PlannedGame plan = test::GamePlanner().Plan(names, styles);
  const std::vector<std::string> keys = *ParseKeyScript(plan.script + plan.Closing('N'));
  for (auto _ : state) {
    // Building and destroying the machine counts in the time. The constructor takes its keys by
    // value, so the script stays whole for the next iteration.
    auto headless = std::make_unique<HeadlessRun>(drive.path(), keys);
    const RunEnd end = PlayRun(headless->run);
    if (end.exit_code() != 0)
      state.SkipWithError(end.message().c_str());
    benchmark::DoNotOptimize(headless->text_log.lines().size());
  }
  state.counters["moves"] = plan.moves;
  // Inverted, the rate becomes seconds per move: 60 moves in a 3 ms iteration give 50
  // microseconds.
  state.counters["per_move"] = benchmark::Counter(
      plan.moves, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Sixty moves that fill the board.
void BM_WholeGameSixtyMoves(benchmark::State& state) {
  PlayWholeGame(state, {"ann", "bob"}, {Style::kFirst, Style::kFirst, Style::kFirst});
}
BENCHMARK(BM_WholeGameSixtyMoves)->Unit(benchmark::kMillisecond);

// A shorter game: its cost per move should be no less than the long game's.
void BM_WholeGameWipeOut(benchmark::State& state) {
  PlayWholeGame(state, {"ann", "bob"}, {Style::kFirst, Style::kFirst, Style::kGreedy});
}
BENCHMARK(BM_WholeGameWipeOut)->Unit(benchmark::kMillisecond);

// Times the scan alone: one run serves all iterations, and nothing is reset between scans.
void BM_ScanLegalMovesMidGame(benchmark::State& state) {
  const PictureDrive drive;
  HeadlessRun headless(drive.path(), {});
  Game& game = headless.run.game;
  ApplyPlayerDefaults(game);
  // The empty first entry makes the rows count from 1 to 8; each is eight characters wide, a digit
  // for a counter and a space for an empty square.
  game.Board = {"",         "        ", "  2 1   ", " 21112  ", "  12221 ",
                " 122112 ", "  21 2  ", "   1    ", "        "};
  game.CurrentPlayer = 1;
  int result = 0;
  for (auto _ : state) {
    result = ScanLegalMoves(headless.run);
    benchmark::DoNotOptimize(result);
  }
  state.counters["hints"] = static_cast<double>(game.HintList.size());
  // Zero means that moves were found; the check looks at the last scan only, outside the timing.
  if (result != 0)
    state.SkipWithError("the mid-game board should have legal moves");
}
BENCHMARK(BM_ScanLegalMovesMidGame);

}  // namespace
}  // namespace truv::bench
