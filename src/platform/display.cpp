#include "platform/display.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/bit_spread.h"
#include "platform/font.h"

namespace truv {

namespace {

bool OnScreen(int x, int y) {
  return x >= 0 && x < Display::kWidth && y >= 0 && y < Display::kHeight;
}

int Index(int x, int y) {
  return y * Display::kWidth + x;
}

}  // namespace

int Display::VerticalRadius(int radius_x) {
  // 350 lines shown at the height of 480 square pixels: 350 / 640 x 4 / 3 = 35 / 48.
  return (radius_x * 35 + 24) / 48;
}

Display::Display() {
  for (RowSet<kHeight>& blank : blank_rows_)
    blank.Add(0, kHeight - 1);
}

void Display::SetMode() {
  for (std::size_t page = 0; page < pages_.size(); ++page) {
    blank_rows_[page].Add(inked_rows_[page]);
    inked_rows_[page].Clear();
  }
  differing_rows_.Clear();
  ++generation_;
}

const Display::Page& Display::page(int index) const {
  const int page = index == 0 ? 0 : 1;
  Clean(page, 0, kHeight - 1);
  return pages_[page];
}

void Display::Clean(int page, int top, int bottom) const {
  Page& pixels = pages_[page];
  blank_rows_[page].TakeRuns(top, bottom, [&](int first, int last) {
    std::fill(pixels.begin() + Index(0, first), pixels.begin() + Index(0, last + 1), Colour{0});
  });
}

void Display::Touch(int top, int bottom) {
  Clean(0, top, bottom);
  differing_rows_.Add(top, bottom);
  inked_rows_[0].Add(top, bottom);
}

void Display::TouchWholeRows(int top, int bottom) {
  blank_rows_[0].Remove(top, bottom);
  differing_rows_.Add(top, bottom);
  inked_rows_[0].Add(top, bottom);
}

void Display::Plot(int x, int y, Colour colour) {
  if (OnScreen(x, y))
    pages_[0][Index(x, y)] = colour;
}

void Display::Pixel(int x, int y, Colour colour) {
  Touch(y, y);
  Plot(x, y, colour);
  ++generation_;
}

Colour Display::PixelAt(int x, int y, int page) const {
  const int index = page == 0 ? 0 : 1;
  return OnScreen(x, y) && !blank_rows_[index].Contains(y) ? pages_[index][Index(x, y)] : 0;
}

void Display::Line(int x0, int y0, int x1, int y1, Colour colour) {
  if (y0 == y1) {
    // A row of pixels: the same pixels the walk below would plot.
    FilledBox(x0, y0, x1, y1, colour);
    return;
  }
  if (x0 == x1) {
    // A column of pixels, again the walk's own.
    FilledColumn(x0, y0, y1, colour);
    return;
  }
  Touch(std::min(y0, y1), std::max(y0, y1));
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    Plot(x0, y0, colour);
    if (x0 == x1 && y0 == y1)
      break;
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
  ++generation_;
}

void Display::FilledColumn(int x, int y0, int y1, Colour colour) {
  const int top = std::max(std::min(y0, y1), 0);
  const int bottom = std::min(std::max(y0, y1), kHeight - 1);
  Touch(top, bottom);
  for (int y = top; y <= bottom && x >= 0 && x < kWidth; ++y)
    pages_[0][Index(x, y)] = colour;
  ++generation_;
}

void Display::Box(int x0, int y0, int x1, int y1, Colour colour) {
  Line(x0, y0, x1, y0, colour);
  Line(x0, y1, x1, y1, colour);
  Line(x0, y0, x0, y1, colour);
  Line(x1, y0, x1, y1, colour);
}

void Display::FilledBox(int x0, int y0, int x1, int y1, Colour colour) {
  const int left = std::max(std::min(x0, x1), 0);
  const int right = std::min(std::max(x0, x1), kWidth - 1);
  const int top = std::max(std::min(y0, y1), 0);
  const int bottom = std::min(std::max(y0, y1), kHeight - 1);
  Touch(top, bottom);
  for (int y = top; y <= bottom && left <= right; ++y) {
    const auto row = pages_[0].begin() + Index(0, y);
    std::fill(row + left, row + right + 1, colour);
  }
  ++generation_;
}

void Display::Circle(int cx, int cy, int radius_x, Colour colour) {
  // Midpoint ellipse: an 8-connected closed outline, so a 4-connected fill stays inside.
  const long a = radius_x;
  const long b = VerticalRadius(radius_x);
  auto plot4 = [&](long x, long y) {
    Plot(static_cast<int>(cx + x), static_cast<int>(cy + y), colour);
    Plot(static_cast<int>(cx - x), static_cast<int>(cy + y), colour);
    Plot(static_cast<int>(cx + x), static_cast<int>(cy - y), colour);
    Plot(static_cast<int>(cx - x), static_cast<int>(cy - y), colour);
  };
  if (b == 0) {
    Line(cx - radius_x, cy, cx + radius_x, cy, colour);
    return;
  }
  Touch(cy - static_cast<int>(b), cy + static_cast<int>(b));
  const long a2 = a * a;
  const long b2 = b * b;
  long x = 0;
  long y = b;
  long d1 = 4 * b2 - 4 * a2 * b + a2;  // four times the decision value
  while (b2 * x < a2 * y) {
    plot4(x, y);
    if (d1 < 0) {
      d1 += 4 * b2 * (2 * x + 3);
    } else {
      d1 += 4 * b2 * (2 * x + 3) + 4 * a2 * (-2 * y + 2);
      --y;
    }
    ++x;
  }
  long d2 = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    plot4(x, y);
    if (d2 > 0) {
      d2 += 4 * a2 * (-2 * y + 3);
    } else {
      d2 += 4 * b2 * (2 * x + 2) + 4 * a2 * (-2 * y + 3);
      ++x;
    }
    --y;
  }
  ++generation_;
}

void Display::FloodFill(int x, int y, Colour fill, Colour border) {
  Clean(0, 0, kHeight - 1);
  const auto [top, bottom] = span_fill_.Fill(pages_[0], x, y, fill, border);
  Touch(top, bottom);
  ++generation_;
}

void Display::PutPixels(int x, int y, int width, int height, std::span<const Colour> pixels) {
  // Whole clipped rows at a time; pixels past the end of the span are left out.
  const int first_col = std::max(0, -x);
  const int end_col = std::min(width, kWidth - x);
  const int first_row = std::max(0, -y);
  const int end_row = std::min(height, kHeight - y);
  const bool whole_rows =
      x <= 0 && x + width >= kWidth && pixels.size() >= static_cast<std::size_t>(width) * height;
  if (whole_rows)
    TouchWholeRows(y + first_row, y + end_row - 1);
  else
    Touch(y + first_row, y + end_row - 1);
  for (int row = first_row; row < end_row && first_col < end_col; ++row) {
    const std::size_t row_start = static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    const std::size_t from = row_start + static_cast<std::size_t>(first_col);
    const std::size_t to = std::min(row_start + static_cast<std::size_t>(end_col), pixels.size());
    if (from >= to)
      break;
    std::copy(pixels.begin() + static_cast<std::ptrdiff_t>(from),
              pixels.begin() + static_cast<std::ptrdiff_t>(to),
              pages_[0].begin() + Index(x + first_col, y + row));
  }
  ++generation_;
}

void Display::CopyPage(int from, int to) {
  const int source = from == 0 ? 0 : 1;
  const int target = to == 0 ? 0 : 1;
  if (source == target)
    return;
  differing_rows_.ForEachRun([&](int top, int bottom) {
    // A blank row stays blank on the other page; the rest are copied.
    for (int row = top; row <= bottom;) {
      const bool blank = blank_rows_[source].Contains(row);
      int last = row;
      while (last < bottom && blank_rows_[source].Contains(last + 1) == blank)
        ++last;
      if (blank) {
        blank_rows_[target].Add(row, last);
      } else {
        std::copy(pages_[source].begin() + Index(0, row),
                  pages_[source].begin() + Index(0, last + 1),
                  pages_[target].begin() + Index(0, row));
        blank_rows_[target].Remove(row, last);
      }
      row = last + 1;
    }
  });
  differing_rows_.Clear();
  inked_rows_[target] = inked_rows_[source];
  if (target == 0)
    ++generation_;
}

void Display::Text(int row, int col, Colour colour, std::string_view bytes) {
  if (text_observer_)
    text_observer_(row, col, colour, bytes);
  const int top = (row - 1) * kCellHeight;
  Touch(top, top + kCellHeight - 1);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int left = (col - 1 + static_cast<int>(i)) * kCellWidth;
    if (left < 0 || left >= kWidth)
      continue;
    const Glyph& glyph = kCp437Glyphs[static_cast<unsigned char>(bytes[i])];
    for (int gy = 0; gy < kCellHeight; ++gy) {
      const int y = top + gy;
      if (y < 0 || y >= kHeight)
        continue;
      // Ink lanes hold 1 and the rest 0, so the product is the colour on black.
      const EightPixels cell = kBitSpread[glyph[static_cast<std::size_t>(gy)]] * colour;
      std::memcpy(&pages_[0][Index(left, y)], &cell, sizeof cell);
    }
  }
  ++generation_;
}

}  // namespace truv
