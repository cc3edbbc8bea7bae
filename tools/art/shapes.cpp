/*
 * Draws the decorative shapes and block letters of the artwork out of the display's own lines,
 * boxes and pixels. Rounded rectangles and ellipses are built row by row: the width of each row is
 * computed, then one horizontal line fills it. The block text takes its bit rows from LetterShape
 * and shares its letter spacing with BlockTextWidth, so callers can centre a text before drawing
 * it. Nothing is clipped here; coordinates go to the display as they come.
 */
#include "tools/art/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/art/letters.h"

namespace truv {

namespace {

// How far the edge of a rounded corner stands in from the straight side, d rows into the corner.
int CornerInset(int d, int rx, int ry) {
  // Zero or less means the row lies outside the corner, on the straight side.
  if (d <= 0 || ry <= 0)
    return 0;
  // Measured at the middle of the row. With rx = 12 and ry = 8, d = 1 gives an inset of 0 and d =
  // 8, the outermost row, gives 8.
  const double across = (static_cast<double>(d) - 0.5) / ry;
  return rx - static_cast<int>(std::lround(rx * std::sqrt(std::max(0.0, 1.0 - across * across))));
}

}  // namespace

void FillRoundedRect(Display& display, const Rect& rect, int rx, int ry, Colour colour) {
  for (int y = rect.top; y <= rect.bottom; ++y) {
    // Each distance is positive only within its own corner's ry rows and reaches ry at the
    // outermost one. The larger picks the corner that applies; in between both are 0 or less, and
    // the row gets its full width.
    const int from_top = rect.top + ry - y;
    const int from_bottom = y - (rect.bottom - ry);
    const int inset = CornerInset(std::max(from_top, from_bottom), rx, ry);
    display.Line(rect.left + inset, y, rect.right - inset, y, colour);
  }
}

void Bevel(Display& display, const Rect& rect, Colour top_left, Colour bottom_right) {
  display.Line(rect.left, rect.top, rect.right, rect.top, top_left);
  display.Line(rect.left, rect.top, rect.left, rect.bottom, top_left);
  // Starts one pixel in, as the right edge below does, so the bottom-left and top-right corner
  // pixels keep the top_left colour.
  display.Line(rect.left + 1, rect.bottom, rect.right, rect.bottom, bottom_right);
  display.Line(rect.right, rect.top + 1, rect.right, rect.bottom, bottom_right);
}

void FillEllipse(Display& display, int cx, int cy, int rx, int ry, Colour colour) {
  for (int dy = -ry; dy <= ry; ++dy) {
    // The extra half keeps this below 1, so the root stays above 0 and the end rows have some
    // width: with rx = 14 and ry = 15 the top row reaches 4 pixels to either side.
    const double across = static_cast<double>(dy) / (ry + 0.5);
    const int half = static_cast<int>(std::lround((rx + 0.5) * std::sqrt(1.0 - across * across)));
    display.Line(cx - half, cy + dy, cx + half, cy + dy, colour);
  }
}

void FillDisc(Display& display, int cx, int cy, int radius_x, Colour colour) {
  FillEllipse(display, cx, cy, radius_x, Display::VerticalRadius(radius_x), colour);
}

void FillWoodFrame(Display& display, const Rect& outer, const Rect& inner) {
  for (int y = outer.top; y <= outer.bottom; ++y) {
    for (int x = outer.left; x <= outer.right; ++x) {
      // Pixels of the inner rectangle, its edges included, are left as they are.
      if (x >= inner.left && x <= inner.right && y >= inner.top && y <= inner.bottom)
        continue;
      // Four pieces mitred at the corners: each pixel belongs to the nearest outer edge.
      const int from_top = y - outer.top, from_bottom = outer.bottom - y;
      const int from_left = x - outer.left, from_right = outer.right - x;
      const int across_rows = std::min(from_top, from_bottom);
      const int across_columns = std::min(from_left, from_right);
      // Equally far from two outer edges: these pixels form the dark diagonal joints at the
      // corners.
      if (across_rows == across_columns) {
        display.Pixel(x, y, ega::kRed);
        continue;
      }
      const bool runs_along_x = across_rows < across_columns;
      // The piece number, 1 to 4 for top, bottom, left and right, shifts the phase of the waves
      // below, so the grain does not run on unchanged from one piece to the next.
      const int piece =
          runs_along_x ? (from_top < from_bottom ? 1 : 2) : (from_left < from_right ? 3 : 4);
      const double along = runs_along_x ? x : y;
      const double across = runs_along_x ? y : x;
      // The first term repeats the grain about every 4.8 pixels across the piece (2 pi / 1.3); the
      // two slow sines along it bend the lines.
      const double wave = across * 1.3 + 2.2 * std::sin(along * 0.045 + piece) +
                          0.8 * std::sin(along * 0.13 + 2.0 * piece);
      // A sine is above 0.9 for about a seventh of its period, which gives thin dark lines on
      // brown.
      display.Pixel(x, y, std::sin(wave) > 0.9 ? ega::kRed : ega::kBrown);
    }
  }
}

int BlockTextWidth(const char* text, int scale_x) {
  const int letters = static_cast<int>(std::strlen(text));
  // The last letter has no gap after it, hence the - 1; without the test for 0 an empty text would
  // get a negative width.
  return letters == 0 ? 0 : (letters * (kLetterWidth + 1) - 1) * scale_x;
}

void DrawBlockText(Display& display, int x, int y, const char* text, int scale_x, int scale_y,
                   const Colour (&row_colours)[6]) {
  const int advance = (kLetterWidth + 1) * scale_x;
  for (std::size_t i = 0; i < std::strlen(text); ++i) {
    const LetterRows rows = LetterShape(text[i]);
    const int left = x + static_cast<int>(i) * advance;
    for (int row = 0; row < kLetterHeight; ++row) {
      for (int col = 0; col < kLetterWidth; ++col) {
        if (!((rows[row] >> (kLetterWidth - 1 - col)) & 1))
          continue;
        const int bx = left + col * scale_x;
        const int by = y + row * scale_y;
        // row_colours is indexed by letter row, so all scale_y screen lines of one block row share
        // a colour.
        display.FilledBox(bx, by, bx + scale_x - 1, by + scale_y - 1, row_colours[row]);
      }
    }
  }
}

}  // namespace truv
