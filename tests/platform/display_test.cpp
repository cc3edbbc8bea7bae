#include "platform/display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <random>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/span_fill.h"

namespace truv {
namespace {

int CountColour(const Display& display, Colour colour) {
  int count = 0;
  for (const Colour pixel : display.page(0))
    count += pixel == colour;
  return count;
}

TEST(Display, CircleIsAspectCorrected) {
  Display display;
  display.Circle(100, 100, 14, 15);
  EXPECT_EQ(display.PixelAt(114, 100), 15);
  EXPECT_EQ(display.PixelAt(86, 100), 15);
  EXPECT_EQ(display.PixelAt(100, 90), 15);  // 14 x 35 / 48 rounds to 10
  EXPECT_EQ(display.PixelAt(100, 110), 15);
  EXPECT_EQ(display.PixelAt(100, 89), 0);
  EXPECT_EQ(display.PixelAt(115, 100), 0);
  EXPECT_EQ(Display::VerticalRadius(3), 2);
}

TEST(Display, FloodFillStaysInsideAClosedCircle) {
  Display display;
  display.Circle(200, 100, 14, 15);
  display.FloodFill(189, 100, 12, 15);
  EXPECT_EQ(display.PixelAt(200, 100), 12);
  EXPECT_EQ(display.PixelAt(120, 100), 0);
  EXPECT_EQ(display.PixelAt(200, 80), 0);
  // Only inside pixels changed: nothing outside the outline's bounding box.
  for (int y = 0; y < Display::kHeight; ++y) {
    for (int x = 0; x < Display::kWidth; ++x) {
      if (display.PixelAt(x, y) == 12) {
        ASSERT_TRUE(x > 186 && x < 214 && y > 90 && y < 110) << x << "," << y;
      }
    }
  }
}

TEST(Display, FloodFillRepaintsPixelsOfAnyColourUpToTheBorder) {
  Display display;
  display.Box(10, 10, 30, 30, 15);
  display.FilledBox(11, 11, 20, 29, 12);  // half already in the fill colour
  display.Pixel(25, 20, 9);
  display.FloodFill(15, 15, 12, 15);
  for (int y = 11; y <= 29; ++y) {
    for (int x = 11; x <= 29; ++x)
      ASSERT_EQ(display.PixelAt(x, y), 12) << x << "," << y;
  }
  display.FloodFill(15, 15, 14, 15);  // already all fill colour: refilled anyway
  EXPECT_EQ(display.PixelAt(29, 29), 14);
  EXPECT_EQ(display.PixelAt(31, 31), 0);
}

TEST(Display, FloodFillFromTheBorderColourDoesNothing) {
  Display display;
  display.Box(10, 10, 30, 30, 15);
  display.FloodFill(10, 10, 4, 15);
  EXPECT_EQ(CountColour(display, 4), 0);
}

TEST(Display, FloodFillLeaksThroughADiagonalGapOnlyWhenFourConnected) {
  Display display;
  // A diagonal line is a closed wall for a four-connected fill.
  display.Line(0, 50, 50, 0, 15);
  display.FloodFill(5, 5, 2, 15);
  EXPECT_EQ(display.PixelAt(5, 5), 2);
  EXPECT_EQ(display.PixelAt(49, 49), 0);
}

// The pixels a step-by-step walk from one end to the other plots, clipped.
std::vector<std::pair<int, int>> WalkedPixels(int x0, int y0, int x1, int y1) {
  std::vector<std::pair<int, int>> pixels;
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  for (int error = dx + dy;;) {
    if (x0 >= 0 && x0 < Display::kWidth && y0 >= 0 && y0 < Display::kHeight)
      pixels.emplace_back(x0, y0);
    if (x0 == x1 && y0 == y1)
      return pixels;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

TEST(Display, StraightLinesPlotTheWalksPixels) {
  struct Ends {
    int x0, y0, x1, y1;
  };
  for (const Ends& ends : {Ends{5, 7, 5, 40}, Ends{5, 40, 5, 7}, Ends{9, 9, 9, 9},
                           Ends{639, -20, 639, 400}, Ends{-1, 0, -1, 349}, Ends{640, 3, 640, 9},
                           Ends{3, 349, 3, 360}, Ends{-30, 12, 700, 12}, Ends{50, 20, 10, 20}}) {
    Display display;
    display.Line(ends.x0, ends.y0, ends.x1, ends.y1, 6);
    const auto walked = WalkedPixels(ends.x0, ends.y0, ends.x1, ends.y1);
    for (const auto& [x, y] : walked)
      EXPECT_EQ(display.PixelAt(x, y), 6) << x << "," << y;
    EXPECT_EQ(CountColour(display, 6), static_cast<int>(walked.size()))
        << ends.x0 << "," << ends.y0 << " to " << ends.x1 << "," << ends.y1;
  }
}

TEST(Display, BoxCoversExactlyItsEdges) {
  Display display;
  display.Box(3, 283, 422, 334, 8);
  EXPECT_EQ(display.PixelAt(3, 283), 8);
  EXPECT_EQ(display.PixelAt(422, 334), 8);
  EXPECT_EQ(display.PixelAt(200, 334), 8);
  EXPECT_EQ(display.PixelAt(4, 284), 0);
  EXPECT_EQ(CountColour(display, 8), 2 * (420 + 52) - 4);
}

TEST(Display, TextDrawsGlyphCellsOnBlack) {
  Display display;
  display.FilledBox(0, 0, 639, 349, 3);
  display.Text(2, 3, 14, "\xDB");  // full block
  for (int y = 14; y < 28; ++y) {
    for (int x = 16; x < 24; ++x)
      ASSERT_EQ(display.PixelAt(x, y), 14);
  }
  display.Text(1, 1, 14, " ");
  EXPECT_EQ(display.PixelAt(0, 0), 0);
  EXPECT_EQ(display.PixelAt(8, 0), 3);
}

TEST(Display, TextBeyondColumn80IsClipped) {
  Display display;
  std::string seen;
  display.set_text_observer([&](int row, int col, Colour colour, std::string_view bytes) {
    seen = std::to_string(row) + "/" + std::to_string(col) + "/" + std::to_string(colour) + "/" +
           std::string(bytes);
  });
  display.Text(25, 79, 15, "\xDB\xDB\xDB");
  EXPECT_EQ(display.PixelAt(639, 349), 15);
  EXPECT_EQ(seen, "25/79/15/\xDB\xDB\xDB");
}

TEST(Display, PagesCopyWholeAndSetModeClearsBoth) {
  Display display;
  display.Pixel(5, 5, 9);
  display.CopyPage(0, 1);
  display.Pixel(5, 5, 1);
  EXPECT_EQ(display.PixelAt(5, 5, 1), 9);
  display.CopyPage(1, 0);
  EXPECT_EQ(display.PixelAt(5, 5), 9);
  display.SetMode();
  EXPECT_EQ(display.PixelAt(5, 5, 0), 0);
  EXPECT_EQ(display.PixelAt(5, 5, 1), 0);
}

// Copies and clears leave out rows that need nothing, a new mode only marks its
// rows black, and a fill from where one started before paints what it found
// then: after any mix of drawing, copying and clearing, looked at pixel by pixel
// or as whole pages, now and then, the pages are what whole-page copies and
// clears and drawing on a page of real bytes give, with SpanFill's own fills.
// Fills start again and again from a few points inside closed circles, as the
// turn markers do, while other drawing breaks and mends the circles.
class PagesAreWhatWholePageCopiesAndClearsGive : public testing::TestWithParam<unsigned> {};

TEST_P(PagesAreWhatWholePageCopiesAndClearsGive, AfterEveryStep) {
  std::mt19937 random(GetParam());
  auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  auto display = std::make_unique<Display>();
  auto shown = std::make_unique<Display::Page>();
  auto saved = std::make_unique<Display::Page>();
  const std::vector<Colour> picture(40 * 30, 9);
  std::vector<Colour> strip(Display::kWidth * 40);
  for (std::size_t i = 0; i < strip.size(); ++i)
    strip[i] = static_cast<Colour>(i % 7 + 1);
  // Closed circles of three sizes each: small ones, one cut by the screen's
  // corner, one too large to be looked at around its start alone.
  struct Marker {
    int x, y, radius;
  };
  constexpr std::array<Marker, 4> kMarkers = {
      {{610, 40, 10}, {435, 135, 12}, {4, 4, 10}, {320, 175, 90}}};
  for (int step = 0; step < 3000; ++step) {
    const int x = uniform(-50, Display::kWidth + 50);
    const int y = uniform(-50, Display::kHeight + 50);
    const int x1 = uniform(-50, 700);
    const int y1 = uniform(-50, 400);
    const auto colour = static_cast<Colour>(uniform(0, 15));
    const auto border = static_cast<Colour>(uniform(0, 15));
    const Marker& marker = kMarkers[static_cast<std::size_t>(uniform(0, 3))];
    const int operation = uniform(0, 16);
    // The fills of the reference are SpanFill's own on the page's bytes.
    const auto draw = [&](Display& on, bool reference) {
      const auto flood_fill = [&](int fill_x, int fill_y, Colour fill, Colour fill_border) {
        if (!reference) {
          on.FloodFill(fill_x, fill_y, fill, fill_border);
          return;
        }
        auto pixels = std::make_unique<Display::Page>(on.page(0));
        SpanFill(Display::kWidth, Display::kHeight)
            .Fill(*pixels, fill_x, fill_y, fill, fill_border);
        on.PutPixels(0, 0, Display::kWidth, Display::kHeight, *pixels);
      };
      switch (operation) {
        case 3:
          on.Pixel(x, y, colour);
          break;
        case 4:
          on.Line(x, y, x1, y1, colour);
          break;
        case 5:
          on.Box(x, y, x + x1 / 2, y + y1 / 4, colour);
          break;
        case 6:
          on.FilledBox(x, y, x + x1 / 2, y + y1 / 4, colour);
          break;
        case 7:
          on.Circle(x, y, x1 / 7, colour);
          break;
        case 8:
          flood_fill(x, y, colour, border);
          break;
        case 9:
          on.PutPixels(x, y, 40, 30, picture);
          break;
        case 11:
          on.CircleFilledFrom(x, y, x1 / 7, border, x + x1 / 20, y, colour);
          break;
        case 12:
          on.Circle(marker.x, marker.y, marker.radius + x % 3 * 4, 15);
          break;
        case 13:
        case 14:
          flood_fill(marker.x, marker.y, colour, 15);
          break;
        case 10:
          // Whole rows, and whole rows but for the end of a short strip.
          on.PutPixels(x % 2 == 0 ? 0 : -3, y, Display::kWidth + (x % 2 == 0 ? 0 : 3), 40,
                       std::span(strip).first(x % 3 == 0 ? strip.size() - 700 : strip.size()));
          break;
        default:
          on.Text(y1 / 14 - 1, x1 / 8 - 2, colour, "AB\xDB");
          break;
      }
    };
    switch (operation) {
      case 0:
        display->CopyPage(0, 1);
        *saved = *shown;
        break;
      case 1:
        display->CopyPage(1, 0);
        *shown = *saved;
        break;
      case 2:
        if (uniform(0, 3) == 0) {
          display->SetMode();
          shown->fill(0);
          saved->fill(0);
        }
        break;
      default: {
        // The same drawing on a page whose every byte was written.
        draw(*display, false);
        auto written = std::make_unique<Display>();
        written->PutPixels(0, 0, Display::kWidth, Display::kHeight, *shown);
        draw(*written, true);
        *shown = written->page(0);
        break;
      }
    }
    for (int probe = 0; probe < 20; ++probe) {
      const int px = uniform(0, Display::kWidth - 1);
      const int py = uniform(0, Display::kHeight - 1);
      const auto at = static_cast<std::size_t>(py * Display::kWidth + px);
      ASSERT_EQ(display->PixelAt(px, py, 0), (*shown)[at]) << "step " << step;
      ASSERT_EQ(display->PixelAt(px, py, 1), (*saved)[at]) << "step " << step;
    }
    if (uniform(0, 9) == 0) {
      ASSERT_TRUE(display->page(0) == *shown) << "step " << step;
      ASSERT_TRUE(display->page(1) == *saved) << "step " << step;
    }
  }
  EXPECT_TRUE(display->page(0) == *shown);
  EXPECT_TRUE(display->page(1) == *saved);
}

INSTANTIATE_TEST_SUITE_P(Display, PagesAreWhatWholePageCopiesAndClearsGive,
                         testing::Values(350u, 7u, 1999u));

// Fills that start where one started before, with drawing, saving and
// restoring between them that changes what they reach: each fill paints what
// SpanFill paints, page 1 always holds the screen as it was saved, and a
// restore brings that back. B and b draw a large and a small ring around the
// start, X and x break them, f fills from the start, F fills the screen, W
// writes whole rows over the rings, s saves the screen, r restores it, v reads
// page 1 whole and n sets a new mode.
TEST(Display, SavedPageHoldsWhatRepeatedFillsPaintOver) {
  constexpr int kX = 300, kY = 150;
  SpanFill filler(Display::kWidth, Display::kHeight);
  for (const std::string_view script :
       {"Bfsbfrf", "Bfsbfrfsf", "sBfrf", "BfsXf", "bfsBfXfrf", "Bsfbfsrfxf", "bfxsfrBf", "vnFsBn",
        "vnFsBfnFsbfr", "BfWf", "bfsWfrf"}) {
    auto display = std::make_unique<Display>();
    display->FilledBox(0, 0, Display::kWidth - 1, Display::kHeight - 1, 3);
    auto saved = std::make_unique<Display::Page>(display->page(0));
    display->CopyPage(0, 1);
    Colour colour = 4;
    for (const char step : script) {
      switch (step) {
        case 'B':
        case 'b':
          display->Circle(kX, kY, step == 'B' ? 40 : 12, 15);
          break;
        case 'X':
        case 'x':
          display->Pixel(kX, kY - Display::VerticalRadius(step == 'X' ? 40 : 12), 2);
          break;
        case 'f': {
          auto expected = std::make_unique<Display::Page>(display->page(0));
          filler.Fill(*expected, kX, kY, colour, 15);
          display->FloodFill(kX, kY, colour++, 15);
          ASSERT_TRUE(display->page(0) == *expected) << script;
          break;
        }
        case 'F':
          display->FilledBox(0, 0, Display::kWidth - 1, Display::kHeight - 1, colour++);
          break;
        case 'W':
          std::ranges::fill(display->RowsToWrite(kY - 50, kY + 50), colour++);
          break;
        case 's':
          display->CopyPage(0, 1);
          *saved = display->page(0);
          break;
        case 'v':
          ASSERT_TRUE(display->page(1) == *saved) << script;
          break;
        case 'n':
          display->SetMode();
          saved->fill(0);
          break;
        default:
          display->CopyPage(1, 0);
          ASSERT_TRUE(display->page(0) == *saved) << script;
          break;
      }
    }
    for (int y = 0; y < Display::kHeight; ++y) {
      for (int x = 0; x < Display::kWidth; ++x)
        ASSERT_EQ(display->PixelAt(x, y, 1),
                  (*saved)[static_cast<std::size_t>(y * Display::kWidth + x)])
            << script << " at " << x << "," << y;
    }
    EXPECT_TRUE(display->page(1) == *saved) << script;
  }
}

// The circle filled from a point, against Circle then SpanFill on a copy of the
// page: circles of every size on and off the screen, insides clean and speckled
// with the border colour, seeds inside, on the outline and outside, fill colours
// that are the border's and those already there.
TEST(Display, CircleFilledFromIsCircleThenFloodFill) {
  std::mt19937 random(2112);
  auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  auto display = std::make_unique<Display>();
  auto reference = std::make_unique<Display>();
  SpanFill filler(Display::kWidth, Display::kHeight);
  for (int step = 0; step < 3000; ++step) {
    if (step % 100 == 0) {
      const int speckles = uniform(0, 3) * uniform(0, 3000);
      for (int i = 0; i < speckles; ++i)
        display->Pixel(uniform(0, Display::kWidth - 1), uniform(0, Display::kHeight - 1),
                       static_cast<Colour>(uniform(0, 15)));
    }
    const int radius = uniform(-2, step % 10 == 0 ? 400 : 40);
    const int cx = uniform(-30, Display::kWidth + 30);
    const int cy = uniform(-30, Display::kHeight + 30);
    const auto border = static_cast<Colour>(uniform(0, 3) == 0 ? uniform(0, 15) : 15);
    const auto fill = static_cast<Colour>(uniform(0, 7) == 0 ? border : uniform(0, 15));
    const int reach = std::abs(radius) + 2;
    const int x = cx + uniform(-reach, reach);
    const int y = cy + (uniform(0, 1) ? 0 : uniform(-reach, reach));
    reference->PutPixels(0, 0, Display::kWidth, Display::kHeight, display->page(0));
    display->CircleFilledFrom(cx, cy, radius, border, x, y, fill);
    reference->Circle(cx, cy, radius, border);
    auto expected = std::make_unique<Display::Page>(reference->page(0));
    filler.Fill(*expected, x, y, fill, border);
    ASSERT_TRUE(display->page(0) == *expected) << "step " << step << ": circle " << cx << "," << cy
                                               << " radius " << radius << " from " << x << "," << y;
  }
}

TEST(Display, GenerationGrowsWhenPageZeroChanges) {
  Display display;
  const auto before = display.generation();
  display.CopyPage(0, 1);
  EXPECT_EQ(display.generation(), before);
  display.Line(0, 0, 10, 10, 4);
  EXPECT_GT(display.generation(), before);
}

TEST(Display, DrawingOffScreenIsClipped) {
  Display display;
  display.Line(-100, -100, 1000, 1000, 15);
  display.Circle(-5, 400, 50, 15);
  display.FilledBox(600, 300, 900, 900, 2);
  display.FloodFill(700, 700, 3, 15);
  EXPECT_EQ(display.PixelAt(639, 349), 2);
  EXPECT_EQ(display.PixelAt(700, 700), 0);
}

}  // namespace
}  // namespace truv
