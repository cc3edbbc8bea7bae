/*
 * Checks the path from a 16-colour page to the pixels of a window: the largest 4:3 area that fits,
 * the scaling of the page, and the search for tiles that differ between two pages. The scaler is
 * compared with a slow version that works out each target pixel on its own, and partial renders
 * over an old frame are compared with a full one. Resize comes before Render, and the caller owns
 * the frame that is drawn into.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/sdl/changed_tiles.h"
#include "platform/sdl/crisp_scaler.h"

namespace truv {
namespace {

struct Size {
  int width;
  int height;
};

// The page is 640 by 350, so these cover a whole multiple across (1280), fractional ones (1440,
// 800) and shrinking (333 by 250).
const std::vector<Size> kSizes = {{1280, 960}, {1440, 1080}, {800, 600}, {333, 250}, {2560, 1920}};

std::vector<std::uint32_t> RenderWhole(const Display& display, Size size) {
  CrispScaler scaler;
  scaler.Resize(size.width, size.height);
  // The filler is no colour of the page, so a pixel the scaler leaves unwritten fails the
  // comparison.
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
  // The tighter side sets the size and the spare space is halved, both rounding down: 640x350
  // allows a width of 350 * 4 / 3 = 466, and (640 - 466) / 2 puts it at x 87.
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
    // Colour 14 packs to 0xFFFF55; blending it with itself must give back exactly that, whatever
    // the weight.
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
  // The lines run down the whole page, so blending between rows cannot change a colour, and four
  // rows, both edges included, are enough.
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
        // A run starts at the top, after a blended row, or where black meets white with no blended
        // row between.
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

// The scaling pixel by pixel, straight from its definition: each target pixel
// blends two source pixels across and the results of two source rows down.
struct ReferenceTap {
  int first = 0;
  int second = 0;
  std::uint32_t weight = 0;
};

// Enlarges the source by a whole multiple, rounded up so that it is not smaller than the target,
// and then samples between two enlarged pixels. For 350 rows on 960 the multiple is 3 and the
// enlarged height 1050, so target row 2 lies at 2.5 * 1050 / 960 - 0.5 = 2.234: between enlarged
// rows 2 and 3, which belong to source rows 0 and 1, with weight 0.234 * 256 = 60.
ReferenceTap TapOf(int i, int source_size, int target_size) {
  const int multiple = std::max(1, (target_size + source_size - 1) / source_size);
  const int enlarged = source_size * multiple;
  const double at = std::max(0.0, (i + 0.5) * enlarged / target_size - 0.5);
  const int left = std::min(static_cast<int>(at), enlarged - 1);
  // The last target pixel may have no right neighbour; the clamp keeps its tap on the page.
  const int right = std::min(left + 1, enlarged - 1);
  ReferenceTap tap{left / multiple, right / multiple, 0};
  // Two taps inside one source pixel have the same colour, so the weight stays 0 and that pixel is
  // copied unblended; this makes the solid core of each row.
  if (tap.first != tap.second)
    tap.weight = static_cast<std::uint32_t>(std::lround((at - left) * 256));
  return tap;
}

// Weights run from 0, all a, to 256, all b. Red and blue share one word, since the green byte
// between them leaves room for the products, and the final mask removes red's fraction bits.
// Fractions are cut off, not rounded: white and black at 128 give 0x7F7F7F.
std::uint32_t ReferenceBlend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  if (w == 0)
    return a;
  const std::uint32_t rb = ((a & 0xFF00FF) * (256 - w) + (b & 0xFF00FF) * w) >> 8;
  const std::uint32_t g = ((a & 0x00FF00) * (256 - w) + (b & 0x00FF00) * w) >> 8;
  return (rb & 0xFF00FF) | (g & 0x00FF00);
}

std::vector<std::uint32_t> ReferenceScale(const Display& display, Size size) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(size.width * size.height));
  for (int y = 0; y < size.height; ++y) {
    const ReferenceTap row = TapOf(y, Display::kHeight, size.height);
    for (int x = 0; x < size.width; ++x) {
      const ReferenceTap column = TapOf(x, Display::kWidth, size.width);
      // Across first and then down: each blend cuts off fractions, so the other order could give
      // slightly different pixels.
      auto across = [&](int source_row) {
        return ReferenceBlend(PackedRgb(display.PixelAt(column.first, source_row)),
                              PackedRgb(display.PixelAt(column.second, source_row)), column.weight);
      };
      out[static_cast<std::size_t>(y * size.width + x)] =
          ReferenceBlend(across(row.first), across(row.second), row.weight);
    }
  }
  return out;
}

// Every colour beside every other, stripes of every width, and the board's lines.
std::unique_ptr<Display> TestCard() {
  auto display = std::make_unique<Display>();
  // The divisor 1 + y % 5 makes stripes one to five pixels wide, and y / 3 moves the colours on by
  // one every three rows: x 6, y 7 gets 6 / 3 + 7 / 3 = 4.
  for (int y = 0; y < Display::kHeight; ++y) {
    for (int x = 0; x < Display::kWidth; ++x)
      display->Pixel(x, y, static_cast<Colour>((x / (1 + y % 5) + y / 3) % 16));
  }
  display->FilledBox(100, 100, 300, 250, 0);
  display->Circle(200, 175, 60, 15);
  display->Text(3, 10, 14, "TRUV REVERSI V1.0");
  return display;
}

TEST(CrispScalerTest, EveryPixelAsTheScalingDefinesIt) {
  const std::unique_ptr<Display> display = TestCard();
  for (const Size size : {Size{1280, 960}, Size{1440, 1080}, Size{800, 600}, Size{333, 250},
                          Size{640, 350}, Size{2560, 1920}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    const std::vector<std::uint32_t> ours = RenderWhole(*display, size);
    const std::vector<std::uint32_t> reference = ReferenceScale(*display, size);
    ASSERT_EQ(ours.size(), reference.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
      ASSERT_EQ(ours[i], reference[i]) << "at " << i % static_cast<std::size_t>(size.width) << ","
                                       << i / static_cast<std::size_t>(size.width);
    }
  }
}

// What the window does for each present after the first: the changed tiles
// alone, scaled over the frame it showed before.
TEST(CrispScalerTest, RenderingTheChangedTilesMatchesRenderingEverything) {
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
      {"a counter and a turn marker",
       [](Display& d) {
         d.Circle(250, 144, 14, 15);
         d.FloodFill(239, 144, 12, 15);
         d.Circle(610, 40, 12, 15);
         d.FloodFill(610, 40, 14, 15);
       }},
      {"a tile edge pixel on each side",
       [](Display& d) {
         // Tiles are 8 by 14, so these are the last pixel of one tile, the first of the tile
         // diagonally below it, and the last before x 632 and y 336. Target pixels there can blend
         // across a tile's edge.
         d.Pixel(7, 13, 1);
         d.Pixel(8, 14, 2);
         d.Pixel(631, 335, 3);
       }},
  };
  for (const Size size : {Size{1280, 960}, Size{1440, 1080}, Size{333, 250}, Size{2560, 1920}}) {
    Display display;
    display.Circle(320, 175, 100, 11);
    display.FloodFill(320, 175, 4, 11);
    // Scaler, frame and page are kept from edit to edit, so a target pixel once missed stays wrong
    // and shows in the comparison.
    CrispScaler scaler;
    scaler.Resize(size.width, size.height);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(size.width * size.height));
    scaler.Render(display.page(0), out.data(), size.width);
    for (const std::size_t most_rects : {std::size_t{32}, std::size_t{1}}) {
      for (const Edit& edit : edits) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
                     edit.name + " in at most " + std::to_string(most_rects));
        const Display::Page before = display.page(0);
        edit.apply(display);
        for (const PixelRect& changed : ChangedTiles(before, display.page(0), most_rects)) {
          // Rendering a tile may redraw target pixels beyond its own scaled area, since neighbours
          // blend its colours in, but it must stay inside the frame.
          const PixelRect drawn = scaler.Render(display.page(0), out.data(), size.width, changed);
          EXPECT_GE(drawn.x, 0);
          EXPECT_GE(drawn.y, 0);
          EXPECT_LE(drawn.x + drawn.width, size.width);
          EXPECT_LE(drawn.y + drawn.height, size.height);
        }
        ASSERT_EQ(out, RenderWhole(display, size));
      }
    }
  }
}

// The right and bottom edges are exclusive: a tile at x 0 with width 8 holds x 0 to 7.
bool Inside(const std::vector<PixelRect>& rects, int x, int y) {
  return std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
  });
}

TEST(ChangedTilesTest, NothingChangedIsNoTile) {
  Display display;
  display.Text(5, 5, 7, "SAME");
  EXPECT_TRUE(ChangedTiles(display.page(0), display.page(0), 32).empty());
}

TEST(ChangedTilesTest, TheCellsOfEveryDifferenceJoinedAcrossAndDown) {
  struct Case {
    std::string name;
    std::function<void(Display&)> apply;
    std::vector<PixelRect> expected;
  };
  // Differences are widened to whole cells of 8 by 14. Text row 22, column 3 starts at x (3 - 1) *
  // 8 = 16 and y (22 - 1) * 14 = 294, and five letters make 40 pixels.
  const std::vector<Case> cases = {
      {"one pixel", [](Display& d) { d.Pixel(7, 9, 3); }, {{0, 0, 8, 14}}},
      {"the last pixel", [](Display& d) { d.Pixel(639, 349, 3); }, {{632, 336, 8, 14}}},
      {"a row of text", [](Display& d) { d.Text(22, 3, 14, "HELLO"); }, {{16, 294, 40, 14}}},
      {"a block of cells", [](Display& d) { d.FilledBox(16, 14, 39, 55, 2); }, {{16, 14, 24, 42}}},
      {"an L: two rectangles",
       [](Display& d) {
         // The upper row has one changed cell and the lower row two; runs of unequal width are not
         // joined down.
         d.FilledBox(0, 0, 7, 27, 2);
         d.FilledBox(8, 14, 15, 27, 2);
       },
       {{0, 0, 8, 14}, {0, 14, 16, 14}}},
      {"two far pixels",
       [](Display& d) {
         // The result is ordered from the top, not by drawing order.
         d.Pixel(5, 300, 9);
         d.Pixel(600, 20, 9);
       },
       {{600, 14, 8, 14}, {0, 294, 8, 14}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Display display;
    const Display::Page blank = display.page(0);
    c.apply(display);
    const std::vector<PixelRect> tiles = ChangedTiles(blank, display.page(0), 32);
    ASSERT_EQ(tiles.size(), c.expected.size());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      EXPECT_EQ(tiles[i].x, c.expected[i].x) << i;
      EXPECT_EQ(tiles[i].y, c.expected[i].y) << i;
      EXPECT_EQ(tiles[i].width, c.expected[i].width) << i;
      EXPECT_EQ(tiles[i].height, c.expected[i].height) << i;
    }
  }
}

TEST(ChangedTilesTest, ScatteredChangesHoldEveryDifferenceAndTooManyBecomeOne) {
  Display display;
  const Display::Page blank = display.page(0);
  for (int i = 0; i < 40; ++i)
    display.Pixel((i * 97) % 640, (i * 61) % 350, 5);
  const std::vector<PixelRect> tiles = ChangedTiles(blank, display.page(0), 1000);
  // There must be more rectangles than the limit of 32 used below, or that call would have nothing
  // to merge.
  EXPECT_GT(tiles.size(), 32u);
  for (int y = 0; y < Display::kHeight; ++y) {
    for (int x = 0; x < Display::kWidth; ++x) {
      if (display.PixelAt(x, y) != 0) {
        ASSERT_TRUE(Inside(tiles, x, y)) << x << "," << y;
      }
    }
  }
  const std::vector<PixelRect> one = ChangedTiles(blank, display.page(0), 32);
  ASSERT_EQ(one.size(), 1u);
  // Two opposite corners inside one rectangle put the whole tile inside it.
  for (const PixelRect& tile : tiles) {
    EXPECT_TRUE(Inside(one, tile.x, tile.y));
    EXPECT_TRUE(Inside(one, tile.x + tile.width - 1, tile.y + tile.height - 1));
  }
}

}  // namespace
}  // namespace truv
