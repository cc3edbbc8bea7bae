#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/ega_palette.h"

namespace truv {

// Pure code, kept free of SDL so that it can be tested without a window.

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The largest 4:3 area that fits the window, centred; the rest is a black border.
inline PixelRect PictureArea(int window_width, int window_height) {
  PixelRect area;
  area.width = std::min(window_width, window_height * 4 / 3);
  area.height = std::min(window_height, window_width * 3 / 4);
  area.x = (window_width - area.width) / 2;
  area.y = (window_height - area.height) / 2;
  return area;
}

// The smallest rectangle holding every pixel in which the pages differ; empty
// (zero width) when they are the same.
inline PixelRect ChangedArea(const Display::Page& before, const Display::Page& after) {
  int top = Display::kHeight;
  int bottom = -1;
  int left = Display::kWidth;
  int right = -1;
  for (int y = 0; y < Display::kHeight; ++y) {
    const auto row = static_cast<std::ptrdiff_t>(y) * Display::kWidth;
    const Colour* a = before.data() + row;
    const Colour* b = after.data() + row;
    if (std::equal(a, a + Display::kWidth, b))
      continue;
    top = std::min(top, y);
    bottom = y;
    int x0 = 0;
    while (a[x0] == b[x0])
      ++x0;
    int x1 = Display::kWidth - 1;
    while (a[x1] == b[x1])
      --x1;
    left = std::min(left, x0);
    right = std::max(right, x1);
  }
  if (bottom < 0)
    return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

// 0x00RRGGBB of an EGA colour.
inline std::uint32_t PackedRgb(Colour colour) {
  const Rgb& rgb = kEgaPalette[colour & 15];
  return std::uint32_t{rgb.r} << 16 | std::uint32_t{rgb.g} << 8 | rgb.b;
}

// Scales the 640 x 350 page to any size in two steps, as if it were first
// enlarged by pixel repetition to the next whole multiple at or above the
// target and then smoothly reduced. Every EGA pixel keeps a crisp core and
// only its edges blend, so rows stay even when 350 lines stretch to 4:3.
class CrispScaler {
 public:
  void Resize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    columns_ = Taps(Display::kWidth, width_);
    rows_ = Taps(Display::kHeight, height_);
    line_a_.assign(static_cast<std::size_t>(width_), 0);
    line_b_.assign(static_cast<std::size_t>(width_), 0);
  }
  int width() const { return width_; }
  int height() const { return height_; }

  // Renders the part of the target that shows the source rectangle (in page
  // pixels) into out, whose pixels are 0x00RRGGBB, pitch_pixels apart row to row
  // (out addresses the whole target). Returns the target rectangle written.
  PixelRect Render(const Display::Page& page, std::uint32_t* out, int pitch_pixels,
                   const PixelRect& source = {0, 0, Display::kWidth, Display::kHeight}) {
    const Span columns = Reach(columns_, source.x, source.x + source.width - 1);
    const Span rows = Reach(rows_, source.y, source.y + source.height - 1);
    if (columns.end <= columns.begin || rows.end <= rows.begin)
      return {};
    std::array<std::uint32_t, 16> palette{};
    for (int c = 0; c < 16; ++c)
      palette[static_cast<std::size_t>(c)] = PackedRgb(c);
    int row_in_a = -1;
    int row_in_b = -1;
    for (int y = rows.begin; y < rows.end; ++y) {
      const Tap& tap = rows_[static_cast<std::size_t>(y)];
      std::uint32_t* target = out + static_cast<std::ptrdiff_t>(y) * pitch_pixels;
      // Consecutive target rows mostly share their source rows: keep the last two scaled.
      if (tap.first == row_in_b) {
        std::swap(line_a_, line_b_);
        std::swap(row_in_a, row_in_b);
      }
      if (tap.first != row_in_a) {
        ScaleLine(page, palette, tap.first, columns, line_a_);
        row_in_a = tap.first;
      }
      if (tap.weight == 0) {
        std::copy(line_a_.begin() + columns.begin, line_a_.begin() + columns.end,
                  target + columns.begin);
        continue;
      }
      if (tap.second != row_in_b) {
        ScaleLine(page, palette, tap.second, columns, line_b_);
        row_in_b = tap.second;
      }
      for (int x = columns.begin; x < columns.end; ++x) {
        const auto i = static_cast<std::size_t>(x);
        target[x] = Blend(line_a_[i], line_b_[i], tap.weight);
      }
    }
    return {columns.begin, rows.begin, columns.end - columns.begin, rows.end - rows.begin};
  }

 private:
  // A target pixel mixes two source pixels: weight / 256 of the second.
  struct Tap {
    int first = 0;
    int second = 0;
    int weight = 0;
  };
  struct Span {
    int begin = 0;
    int end = 0;  // one past the last
  };

  // The target pixels that take anything from source pixels first to last.
  static Span Reach(const std::vector<Tap>& taps, int first, int last) {
    Span span;
    const auto size = static_cast<int>(taps.size());
    while (span.begin < size && taps[static_cast<std::size_t>(span.begin)].second < first) {
      ++span.begin;
    }
    span.end = span.begin;
    while (span.end < size && taps[static_cast<std::size_t>(span.end)].first <= last)
      ++span.end;
    return span;
  }

  static std::vector<Tap> Taps(int source_size, int target_size) {
    const int multiple = std::max(1, (target_size + source_size - 1) / source_size);
    const int enlarged = source_size * multiple;
    std::vector<Tap> taps(static_cast<std::size_t>(target_size));
    for (int i = 0; i < target_size; ++i) {
      const double at = std::max(0.0, (i + 0.5) * enlarged / target_size - 0.5);
      const int left = std::min(static_cast<int>(at), enlarged - 1);
      const int right = std::min(left + 1, enlarged - 1);
      Tap& tap = taps[static_cast<std::size_t>(i)];
      tap.first = left / multiple;
      tap.second = right / multiple;
      tap.weight = tap.first == tap.second ? 0 : static_cast<int>(std::lround((at - left) * 256));
      if (tap.weight == 0)
        tap.second = tap.first;
    }
    return taps;
  }

  static std::uint32_t Blend(std::uint32_t a, std::uint32_t b, int weight) {
    const auto w = static_cast<std::uint32_t>(weight);
    const std::uint32_t rb = ((a & 0xFF00FF) * (256 - w) + (b & 0xFF00FF) * w) >> 8;
    const std::uint32_t g = ((a & 0x00FF00) * (256 - w) + (b & 0x00FF00) * w) >> 8;
    return (rb & 0xFF00FF) | (g & 0x00FF00);
  }

  void ScaleLine(const Display::Page& page, const std::array<std::uint32_t, 16>& palette,
                 int source_row, Span columns, std::vector<std::uint32_t>& line) const {
    const Colour* pixels = page.data() + static_cast<std::ptrdiff_t>(source_row) * Display::kWidth;
    for (int x = columns.begin; x < columns.end; ++x) {
      const auto i = static_cast<std::size_t>(x);
      const Tap& tap = columns_[i];
      const std::uint32_t first = palette[pixels[tap.first] & 15];
      line[i] =
          tap.weight == 0 ? first : Blend(first, palette[pixels[tap.second] & 15], tap.weight);
    }
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  std::vector<std::uint32_t> line_a_;
  std::vector<std::uint32_t> line_b_;
};

}  // namespace truv
