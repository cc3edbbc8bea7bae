// The flood fill alone, on the game screen with one counter's outline drawn: the
// counter, a turn marker, and the largest region of the screen; and a counter
// drawn whole, its circle filled from inside.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/display.h"
#include "screen/geometry.h"
#include "tools/art/screens.h"

namespace truv {
namespace {

void FillRepeatedly(benchmark::State& state, Point seed) {
  auto display = std::make_unique<Display>();
  DrawGameScreen(*display);
  const Point centre = CounterCentre(4, 5);
  display->Circle(centre.x, centre.y, kCounterRadius, 15);
  Colour colour = 0;
  for (auto _ : state) {
    colour = static_cast<Colour>(colour == 12 ? 14 : 12);
    display->FloodFill(seed.x, seed.y, colour, 15);
    benchmark::DoNotOptimize(display->PixelAt(seed.x, seed.y));
  }
}

void BM_FloodFillCounter(benchmark::State& state) {
  FillRepeatedly(state, CounterSeed(4, 5));
}
BENCHMARK(BM_FloodFillCounter)->Unit(benchmark::kMicrosecond);

void BM_FloodFillTurnMarker(benchmark::State& state) {
  FillRepeatedly(state, kPlayerSlots[1].turn_marker_seed);
}
BENCHMARK(BM_FloodFillTurnMarker)->Unit(benchmark::kMicrosecond);

// A counter as the game draws one: its circle, and the inside filled from its seed.
void BM_CircleFilledCounter(benchmark::State& state) {
  auto display = std::make_unique<Display>();
  DrawGameScreen(*display);
  const Point centre = CounterCentre(4, 5);
  const Point seed = CounterSeed(4, 5);
  Colour colour = 0;
  for (auto _ : state) {
    colour = static_cast<Colour>(colour == 12 ? 14 : 12);
    display->CircleFilledFrom(centre.x, centre.y, kCounterRadius, 15, seed.x, seed.y, colour);
    benchmark::DoNotOptimize(display->PixelAt(seed.x, seed.y));
  }
}
BENCHMARK(BM_CircleFilledCounter)->Unit(benchmark::kMicrosecond);

// Everything outside the white lines: the background of the whole screen.
void BM_FloodFillBackground(benchmark::State& state) {
  FillRepeatedly(state, {2, 200});
}
BENCHMARK(BM_FloodFillBackground)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace truv
