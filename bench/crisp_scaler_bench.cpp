// The window's scaling of the page: a whole frame, as at start-up and after a
// resize, and the few cells a cursor key changes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/sdl/changed_tiles.h"
#include "platform/sdl/crisp_scaler.h"
#include "screen/geometry.h"

namespace truv {
namespace {

// A page with edges everywhere, so that most target pixels blend.
Display TestCard() {
  Display display;
  for (int y = 0; y < Display::kHeight; y += 7)
    display.FilledBox(0, y, Display::kWidth - 1, y + 3, static_cast<Colour>(1 + y % 15));
  for (int c = 1; c <= 8; ++c) {
    for (int r = 1; r <= 8; ++r)
      display.Box(CellLeft(c), CellTop(r), CellRight(c), CellBottom(r), 10);
  }
  return display;
}

void BM_ScaleWholeFrame(benchmark::State& state) {
  const auto width = static_cast<int>(state.range(0));
  const auto height = static_cast<int>(state.range(1));
  const Display display = TestCard();
  CrispScaler scaler;
  scaler.Resize(width, height);
  std::vector<std::uint32_t> target(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
  for (auto _ : state) {
    benchmark::DoNotOptimize(scaler.Render(display.page(0), target.data(), width));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScaleWholeFrame)->Args({1280, 960})->Args({1440, 1080})->Unit(benchmark::kMillisecond);

// The cursor leaves one cell and enters the next: only that area is scaled.
void BM_ScaleCursorMove(benchmark::State& state) {
  Display before = TestCard();
  Display after = TestCard();
  after.Box(CellLeft(4), CellTop(4), CellRight(5), CellBottom(4), 15);
  CrispScaler scaler;
  scaler.Resize(1280, 960);
  std::vector<std::uint32_t> target(1280 * 960);
  for (auto _ : state) {
    for (const PixelRect& changed : ChangedTiles(before.page(0), after.page(0), 32))
      benchmark::DoNotOptimize(scaler.Render(after.page(0), target.data(), 1280, changed));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScaleCursorMove)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace truv
