#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/sdl/crisp_scaler.h"

namespace truv {
namespace {

struct Size {
  int width;
  int height;
};

const std::vector<Size> kSizes = {{1280, 960}, {1440, 1080}, {800, 600}, {333, 250}, {2560, 1920}};

std::vector<std::uint32_t> RenderWhole(const Display& display, Size size) {
  CrispScaler scaler;
  scaler.Resize(size.width, size.height);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(size.width * size.height), 0xDEADBEEF);
  scaler.Render(display.page(0), out.data(), size.width);
  return out;
}

std::uint32_t At(const std::vector<std::uint32_t>& out, Size size, int x, int y) {
  return out[static_cast<std::size_t>(y * size.width + x)];
}

TEST(PictureAreaTest, LargestCentredFourByThree) {
  struct Case {
    Size window;
    PixelRect area;
  };
  const std::vector<Case> cases = {
      {{1280, 960}, {0, 0, 1280, 960}},    {{1920, 1080}, {240, 0, 1440, 1080}},
      {{1000, 1000}, {0, 125, 1000, 750}}, {{640, 350}, {87, 0, 466, 350}},
      {{321, 240}, {0, 0, 320, 240}},
  };
  for (const Case& c : cases) {
    const PixelRect area = PictureArea(c.window.width, c.window.height);
    SCOPED_TRACE(std::to_string(c.window.width) + "x" + std::to_string(c.window.height));
    EXPECT_EQ(area.x, c.area.x);
    EXPECT_EQ(area.y, c.area.y);
    EXPECT_EQ(area.width, c.area.width);
    EXPECT_EQ(area.height, c.area.height);
  }
}

TEST(CrispScalerTest, OneColourStaysThatColourEverywhere) {
  // Edges must not fade: the first and last rows and columns sample inside the page.
  Display display;
  display.FilledBox(0, 0, Display::kWidth - 1, Display::kHeight - 1, 14);
  for (const Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    const std::vector<std::uint32_t> out = RenderWhole(display, size);
    EXPECT_TRUE(
        std::all_of(out.begin(), out.end(), [](std::uint32_t pixel) { return pixel == 0xFFFF55; }));
  }
}

TEST(CrispScalerTest, TwiceTheWidthRepeatsEachPixelExactly) {
  Display display;
  for (int x = 0; x < Display::kWidth; ++x) {
    display.Line(x, 0, x, Display::kHeight - 1, static_cast<Colour>(x % 16));
  }
  const Size size{1280, 960};
  const std::vector<std::uint32_t> out = RenderWhole(display, size);
  for (const int y : {0, 1, 480, 959}) {
    for (int x = 0; x < size.width; ++x) {
      ASSERT_EQ(At(out, size, x, y), PackedRgb(static_cast<Colour>((x / 2) % 16)))
          << "x " << x << " y " << y;
    }
  }
}

TEST(CrispScalerTest, RowsStayEvenAndOnlyTheirEdgesBlend) {
  // Stripes of black and white, one source row each: every row keeps a solid
  // core of nearly the same height, and no two blended rows lie side by side.
  Display display;
  for (int y = 0; y < Display::kHeight; y += 2)
    display.Line(0, y, Display::kWidth - 1, y, 15);
  for (const Size size : {Size{1280, 960}, Size{1440, 1080}, Size{2560, 1920}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    const std::vector<std::uint32_t> out = RenderWhole(display, size);
    std::vector<int> solid_rows;  // length of each run of unblended rows
    int blended = 0;
    bool last_blended = false;
    for (int y = 0; y < size.height; ++y) {
      const std::uint32_t pixel = At(out, size, size.width / 2, y);
      const bool is_blend = pixel != 0 && pixel != 0xFFFFFF;
      if (is_blend) {
        EXPECT_FALSE(last_blended) << "two blended rows at " << y;
        ++blended;
      } else if (y == 0 || last_blended || pixel != At(out, size, size.width / 2, y - 1)) {
        solid_rows.push_back(1);
      } else {
        ++solid_rows.back();
      }
      last_blended = is_blend;
    }
    EXPECT_EQ(solid_rows.size(), static_cast<std::size_t>(Display::kHeight));
    const auto [fewest, most] = std::minmax_element(solid_rows.begin(), solid_rows.end());
    EXPECT_GE(*fewest, 1);
    EXPECT_LE(*most - *fewest, 1);
    EXPECT_GT(blended, 0);  // smooth, not merely repeated rows
  }
}

TEST(CrispScalerTest, RenderingWhatChangedMatchesRenderingEverything) {
  struct Edit {
    std::string name;
    std::function<void(Display&)> apply;
  };
  const std::vector<Edit> edits = {
      {"top left pixel", [](Display& d) { d.Pixel(0, 0, 12); }},
      {"bottom right pixel", [](Display& d) { d.Pixel(639, 349, 12); }},
      {"a text line", [](Display& d) { d.Text(22, 3, 14, "How many players?"); }},
      {"a box", [](Display& d) { d.FilledBox(200, 100, 260, 140, 2); }},
      {"two far pixels",
       [](Display& d) {
         d.Pixel(5, 300, 9);
         d.Pixel(600, 20, 9);
       }},
  };
  for (const Size size : {Size{1280, 960}, Size{1440, 1080}, Size{333, 250}}) {
    for (const Edit& edit : edits) {
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
                   edit.name);
      Display display;
      display.Circle(320, 175, 100, 11);
      display.FloodFill(320, 175, 4, 11);
      CrispScaler scaler;
      scaler.Resize(size.width, size.height);
      std::vector<std::uint32_t> out(static_cast<std::size_t>(size.width * size.height));
      scaler.Render(display.page(0), out.data(), size.width);
      const Display::Page before = display.page(0);
      edit.apply(display);
      const PixelRect changed = ChangedArea(before, display.page(0));
      const PixelRect drawn = scaler.Render(display.page(0), out.data(), size.width, changed);
      EXPECT_GE(drawn.x, 0);
      EXPECT_GE(drawn.y, 0);
      EXPECT_LE(drawn.x + drawn.width, size.width);
      EXPECT_LE(drawn.y + drawn.height, size.height);
      EXPECT_EQ(out, RenderWhole(display, size));
    }
  }
}

TEST(ChangedAreaTest, BoundsEveryDifference) {
  Display display;
  const Display::Page blank = display.page(0);
  EXPECT_EQ(ChangedArea(blank, display.page(0)).width, 0);
  display.Pixel(7, 9, 3);
  PixelRect area = ChangedArea(blank, display.page(0));
  EXPECT_EQ(area.x, 7);
  EXPECT_EQ(area.y, 9);
  EXPECT_EQ(area.width, 1);
  EXPECT_EQ(area.height, 1);
  display.Pixel(639, 2, 3);
  display.Pixel(100, 349, 3);
  area = ChangedArea(blank, display.page(0));
  EXPECT_EQ(area.x, 7);
  EXPECT_EQ(area.y, 2);
  EXPECT_EQ(area.width, 633);
  EXPECT_EQ(area.height, 348);
}

}  // namespace
}  // namespace truv
