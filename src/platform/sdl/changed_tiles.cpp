/*
 * Compares two pages one text row at a time and turns the cells that differ into rectangles. A row
 * whose bytes all match costs a single memcmp; otherwise its cells are flagged and joined into
 * runs, and a run either extends a rectangle that ends at the row above or starts a new one.
 * Rectangles that stop growing move to the result, which gives way to one bounding box when it
 * exceeds the caller's limit.
 */
#include "platform/sdl/changed_tiles.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace truv {

namespace {

constexpr int kTileWidth = Display::kCellWidth;
constexpr int kTileHeight = Display::kCellHeight;
constexpr int kTileColumns = Display::kTextColumns;
constexpr int kStripBytes = Display::kWidth * kTileHeight;

// Which cells of the text row differ, one flag a column.
std::array<bool, kTileColumns> ChangedCellsOfRow(const Colour* before, const Colour* after) {
  std::array<bool, kTileColumns> changed{};
  for (int y = 0; y < kTileHeight; ++y) {
    for (int column = 0; column < kTileColumns; ++column) {
      const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * Display::kWidth +
                                static_cast<std::ptrdiff_t>(column) * kTileWidth;
      // Eight one-byte pixels fill each integer, so a single comparison covers one line of a cell.
      std::uint64_t a = 0;
      std::uint64_t b = 0;
      std::memcpy(&a, before + at, sizeof a);
      std::memcpy(&b, after + at, sizeof b);
      changed[static_cast<std::size_t>(column)] |= a != b;
    }
  }
  return changed;
}

PixelRect Bounds(const std::vector<PixelRect>& rects) {
  // The edges start inside out so that the first rectangle sets all four; the list must not be
  // empty, or the size comes out negative.
  int left = Display::kWidth;
  int top = Display::kHeight;
  int right = 0;
  int bottom = 0;
  for (const PixelRect& rect : rects) {
    left = std::min(left, rect.x);
    top = std::min(top, rect.y);
    right = std::max(right, rect.x + rect.width);
    bottom = std::max(bottom, rect.y + rect.height);
  }
  return {left, top, right - left, bottom - top};
}

}  // namespace

static_assert(Display::kWidth == kTileColumns * kTileWidth &&
              Display::kHeight == Display::kTextRows * kTileHeight);

std::vector<PixelRect> ChangedTiles(const Display::Page& before, const Display::Page& after,
                                    std::size_t most_rects) {
  std::vector<PixelRect> rects;
  std::vector<PixelRect> open;  // the rectangles that reach the row above
  for (int row = 0; row < Display::kTextRows; ++row) {
    const std::ptrdiff_t strip = static_cast<std::ptrdiff_t>(row) * kStripBytes;
    std::vector<PixelRect> reaching;
    if (std::memcmp(before.data() + strip, after.data() + strip, kStripBytes) != 0) {
      const std::array<bool, kTileColumns> changed =
          ChangedCellsOfRow(before.data() + strip, after.data() + strip);
      for (int column = 0; column < kTileColumns;) {
        if (!changed[static_cast<std::size_t>(column)]) {
          ++column;
          continue;
        }
        int end = column;
        while (end < kTileColumns && changed[static_cast<std::size_t>(end)])
          ++end;
        PixelRect run{column * kTileWidth, row * kTileHeight, (end - column) * kTileWidth,
                      kTileHeight};
        const auto above = std::find_if(open.begin(), open.end(), [&](const PixelRect& rect) {
          return rect.x == run.x && rect.width == run.width;
        });
        // A changed run at columns 3 and 4 of row 5 is {24, 70, 16, 14}; the same columns changed
        // in row 6 make it {24, 70, 16, 28}.
        if (above != open.end()) {
          run.y = above->y;
          run.height = above->height + kTileHeight;
          open.erase(above);
        }
        reaching.push_back(run);
        column = end;
      }
    }
    // Whatever is still in open found no matching run in this row, so it is finished. An unchanged
    // row leaves reaching empty and thereby ends them all.
    rects.insert(rects.end(), open.begin(), open.end());
    open = std::move(reaching);
  }
  rects.insert(rects.end(), open.begin(), open.end());
  if (rects.size() > most_rects)
    return {Bounds(rects)};
  return rects;
}

}  // namespace truv
