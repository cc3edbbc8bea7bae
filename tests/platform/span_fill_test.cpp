// The span fill against a plain seed-stack fill that tracks every reached pixel
// (the fill the display had before), on the drawn screens and on random shapes.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "screen/geometry.h"
#include "tools/art/screens.h"

namespace truv {
namespace {

using Page = Display::Page;

bool OnPage(int x, int y) {
  return x >= 0 && x < Display::kWidth && y >= 0 && y < Display::kHeight;
}

void ReferenceFill(Page& page, int x, int y, Colour fill, Colour border) {
  std::vector<bool> reached(page.size(), false);
  const auto at = [](int px, int py) {
    return static_cast<std::size_t>(py * Display::kWidth + px);
  };
  auto open = [&](int px, int py) {
    return OnPage(px, py) && !reached[at(px, py)] && page[at(px, py)] != border;
  };
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!open(sx, sy))
      continue;
    int left = sx;
    while (open(left - 1, sy))
      --left;
    int right = sx;
    while (open(right + 1, sy))
      ++right;
    for (int px = left; px <= right; ++px) {
      reached[at(px, sy)] = true;
      page[at(px, sy)] = fill;
    }
    for (const int ny : {sy - 1, sy + 1}) {
      for (int px = left; px <= right; ++px) {
        if (open(px, ny) && (px == left || !open(px - 1, ny)))
          seeds.emplace_back(px, ny);
      }
    }
  }
}

struct FillStep {
  int x = 0;
  int y = 0;
  Colour fill = 0;
  Colour border = 15;
};

// Runs the fills one after the other on the display and on a copy of its page
// with the reference fill; the pages must agree after every step.
void ExpectSameFills(Display& display, const std::vector<FillStep>& steps) {
  auto reference = std::make_unique<Page>(display.page(0));
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const FillStep& step = steps[i];
    display.FloodFill(step.x, step.y, step.fill, step.border);
    ReferenceFill(*reference, step.x, step.y, step.fill, step.border);
    ASSERT_TRUE(display.page(0) == *reference)
        << "fill " << i << " from " << step.x << "," << step.y << " colour " << int{step.fill}
        << " border " << int{step.border};
  }
}

// The fills the game makes on its screens, and seeds all over them with other borders.
std::vector<FillStep> GameFills() {
  std::vector<FillStep> steps;
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) {
      const Point seed = CounterSeed(r, c);
      steps.push_back({seed.x, seed.y, static_cast<Colour>(10 + (r + c) % 5), 15});
    }
  }
  for (int slot = 1; slot <= 4; ++slot) {
    const Point seed = kPlayerSlots[static_cast<std::size_t>(slot)].turn_marker_seed;
    steps.push_back({seed.x, seed.y, 12, 15});
    steps.push_back({seed.x, seed.y, 0, 15});
  }
  for (int y = 3; y < Display::kHeight; y += 83) {
    for (int x = 5; x < Display::kWidth; x += 127)
      steps.push_back({x, y, static_cast<Colour>((x + y) % 16), static_cast<Colour>(y % 16)});
  }
  return steps;
}

TEST(SpanFill, MatchesTheReferenceOnTheGameScreen) {
  auto display = std::make_unique<Display>();
  DrawGameScreen(*display);
  ExpectSameFills(*display, GameFills());
}

TEST(SpanFill, MatchesTheReferenceOnTheMessageScreen) {
  auto display = std::make_unique<Display>();
  DrawMessageScreen(*display);
  ExpectSameFills(*display, GameFills());
}

// Random shapes: speckles of the border colour at a density around where the
// open regions stop spanning the page, lines, rings and boxes, and pixels that
// already have the fill colour; seeds anywhere, the edges and off the page included.
TEST(SpanFill, MatchesTheReferenceOnRandomShapes) {
  std::mt19937 random(20261221);
  auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int page_number = 0; page_number < 16; ++page_number) {
    auto display = std::make_unique<Display>();
    const Colour border = static_cast<Colour>(uniform(0, 15));
    const int speckle_percent = uniform(0, 60);
    for (int y = 0; y < Display::kHeight; ++y) {
      for (int x = 0; x < Display::kWidth; ++x) {
        const auto bits = random();
        if (bits % 100 < static_cast<unsigned>(speckle_percent))
          display->Pixel(x, y, bits & 0x100 ? border : static_cast<Colour>(bits >> 9 & 15));
      }
    }
    for (int shape = 0; shape < 30; ++shape) {
      const Colour colour = uniform(0, 2) ? border : static_cast<Colour>(uniform(0, 15));
      const int x = uniform(-20, Display::kWidth + 20);
      const int y = uniform(-20, Display::kHeight + 20);
      switch (uniform(0, 2)) {
        case 0:
          display->Line(x, y, uniform(0, Display::kWidth - 1), uniform(0, Display::kHeight - 1),
                        colour);
          break;
        case 1:
          display->Circle(x, y, uniform(1, 200), colour);
          break;
        default:
          display->Box(x, y, x + uniform(0, 300), y + uniform(0, 200), colour);
          break;
      }
    }
    std::vector<FillStep> steps;
    for (int fill = 0; fill < 12; ++fill) {
      const bool at_an_edge = uniform(0, 3) == 0;
      const int x =
          at_an_edge ? (uniform(0, 1) ? 0 : Display::kWidth - 1) : uniform(-2, Display::kWidth + 1);
      const int y =
          at_an_edge ? uniform(0, Display::kHeight - 1) : uniform(-2, Display::kHeight + 1);
      const Colour colour = uniform(0, 5) == 0 ? border : static_cast<Colour>(uniform(0, 15));
      steps.push_back({x, y, colour, border});
    }
    SCOPED_TRACE(page_number);
    ExpectSameFills(*display, steps);
  }
}

// Fills from inside outlines (discs, boxes) that lines, boxes and dots of the
// border colour notch, split or open: the shapes where a fill can go row after
// row inside one stretch for a while and then no longer.
TEST(SpanFill, MatchesTheReferenceInsideNotchedOutlines) {
  std::mt19937 random(1221);
  auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  auto display = std::make_unique<Display>();
  for (int shape = 0; shape < 300; ++shape) {
    display->SetMode();
    const Colour border = static_cast<Colour>(uniform(0, 15));
    const int cx = uniform(-10, Display::kWidth + 10);
    const int cy = uniform(-10, Display::kHeight + 10);
    const int radius = uniform(1, 120);
    if (uniform(0, 1) == 0)
      display->Circle(cx, cy, radius, border);
    else
      display->Box(cx - radius, cy - radius / 2, cx + radius, cy + radius / 2, border);
    for (int notch = uniform(0, 4); notch > 0; --notch) {
      const int x = cx + uniform(-radius, radius);
      const int y = cy + uniform(-radius, radius);
      switch (uniform(0, 2)) {
        case 0:
          display->Line(x, y, x + uniform(-radius, radius), y + uniform(-radius, radius), border);
          break;
        case 1:
          display->Box(x, y, x + uniform(0, radius), y + uniform(0, radius / 2), border);
          break;
        default:
          display->Pixel(x, y, border);
          break;
      }
    }
    const Colour fill = uniform(0, 5) == 0 ? border : static_cast<Colour>(uniform(0, 15));
    SCOPED_TRACE(shape);
    ExpectSameFills(*display, {{cx + uniform(-2, 2), cy + uniform(-2, 2), fill, border}});
  }
}

}  // namespace
}  // namespace truv
