#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/ega_palette.h"
#include "platform/sdl/pixel_rect.h"

namespace truv {

// Pure code, kept free of SDL so that it can be tested without a window.

// The largest 4:3 area that fits the window, centred; the rest is a black border.
inline PixelRect PictureArea(int window_width, int window_height) {
  PixelRect area;
  area.width = std::min(window_width, window_height * 4 / 3);
  area.height = std::min(window_height, window_width * 3 / 4);
  area.x = (window_width - area.width) / 2;
  area.y = (window_height - area.height) / 2;
  return area;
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
    int row_in_a = -1;
    int row_in_b = -1;
    for (int y = rows.begin; y < rows.end; ++y) {
      const auto i = static_cast<std::size_t>(y);
      const int first = rows_.first[i];
      const int second = rows_.second[i];
      const std::uint32_t weight = rows_.weight[i];
      std::uint32_t* target = out + static_cast<std::ptrdiff_t>(y) * pitch_pixels;
      // Consecutive target rows mostly share their source rows: keep the last two scaled.
      if (first == row_in_b) {
        std::swap(line_a_, line_b_);
        std::swap(row_in_a, row_in_b);
      }
      if (first != row_in_a) {
        ScaleLine(page, first, columns, line_a_);
        row_in_a = first;
      }
      if (weight == 0) {
        std::copy(line_a_.begin() + columns.begin, line_a_.begin() + columns.end,
                  target + columns.begin);
        continue;
      }
      if (second != row_in_b) {
        ScaleLine(page, second, columns, line_b_);
        row_in_b = second;
      }
      BlendRows(line_a_.data() + columns.begin, line_b_.data() + columns.begin, weight,
                columns.end - columns.begin, target + columns.begin);
    }
    return {columns.begin, rows.begin, columns.end - columns.begin, rows.end - rows.begin};
  }

 private:
  // Target pixel i mixes source pixels first[i] and second[i]: weight[i] / 256
  // of the second. One array per field, so that the inner loops run straight.
  struct Taps {
    Taps() = default;
    Taps(int source_size, int target_size);
    std::vector<int> first;
    std::vector<int> second;
    std::vector<std::uint32_t> weight;
  };
  struct Span {
    int begin = 0;
    int end = 0;  // one past the last
  };

  // The target pixels that take anything from source pixels first to last; both
  // ends of the taps only grow along the target.
  static Span Reach(const Taps& taps, int first, int last) {
    const auto begin = std::partition_point(taps.second.begin(), taps.second.end(),
                                            [&](int source) { return source < first; });
    const auto end = std::partition_point(taps.first.begin(), taps.first.end(),
                                          [&](int source) { return source <= last; });
    const auto b = static_cast<int>(begin - taps.second.begin());
    return {b, std::max(b, static_cast<int>(end - taps.first.begin()))};
  }

  static std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t rb = ((a & 0xFF00FF) * (256 - weight) + (b & 0xFF00FF) * weight) >> 8;
    const std::uint32_t g = ((a & 0x00FF00) * (256 - weight) + (b & 0x00FF00) * weight) >> 8;
    return (rb & 0xFF00FF) | (g & 0x00FF00);
  }

  // Blend for a whole row at one weight, a colour channel at a time: each
  // channel's sum stays below 65,536, so it is the same sum that Blend makes
  // in its wider lanes, and 16-bit lanes serve (the top byte is 0 throughout).
  static void BlendRows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t weight,
                        int count, std::uint32_t* out) {
    const auto* a_bytes = reinterpret_cast<const std::uint8_t*>(a);
    const auto* b_bytes = reinterpret_cast<const std::uint8_t*>(b);
    auto* out_bytes = reinterpret_cast<std::uint8_t*>(out);
    const auto second = static_cast<std::uint16_t>(weight);
    const auto first = static_cast<std::uint16_t>(256 - weight);
    const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(std::uint32_t);
    for (std::size_t i = 0; i < bytes; ++i) {
      const auto sum = static_cast<std::uint16_t>(a_bytes[i] * first + b_bytes[i] * second);
      out_bytes[i] = static_cast<std::uint8_t>(sum >> 8);
    }
  }

  // The target columns of one source row. A weight of 0 blends a pixel with
  // itself, which leaves it as it is, so every column takes the same steps.
  void ScaleLine(const Display::Page& page, int source_row, Span columns,
                 std::vector<std::uint32_t>& line) {
    const Colour* pixels = page.data() + static_cast<std::ptrdiff_t>(source_row) * Display::kWidth;
    const int from = columns_.first[static_cast<std::size_t>(columns.begin)];
    const int to = columns_.second[static_cast<std::size_t>(columns.end - 1)];
    for (int x = from; x <= to; ++x)
      rgb_[static_cast<std::size_t>(x)] = kPalette[pixels[x] & 15];
    const int* first = columns_.first.data();
    const int* second = columns_.second.data();
    const std::uint32_t* weight = columns_.weight.data();
    std::uint32_t* out = line.data();
    for (int x = columns.begin; x < columns.end; ++x)
      out[x] = Blend(rgb_[static_cast<std::size_t>(first[x])],
                     rgb_[static_cast<std::size_t>(second[x])], weight[x]);
  }

  static inline const std::array<std::uint32_t, 16> kPalette = [] {
    std::array<std::uint32_t, 16> palette{};
    for (int c = 0; c < 16; ++c)
      palette[static_cast<std::size_t>(c)] = PackedRgb(static_cast<Colour>(c));
    return palette;
  }();

  int width_ = 0;
  int height_ = 0;
  Taps columns_;
  Taps rows_;
  std::vector<std::uint32_t> line_a_;
  std::vector<std::uint32_t> line_b_;
  std::array<std::uint32_t, Display::kWidth> rgb_{};  // one source row in colour
};

inline CrispScaler::Taps::Taps(int source_size, int target_size) {
  const int multiple = std::max(1, (target_size + source_size - 1) / source_size);
  const int enlarged = source_size * multiple;
  const auto size = static_cast<std::size_t>(target_size);
  first.resize(size);
  second.resize(size);
  weight.resize(size);
  for (std::size_t i = 0; i < size; ++i) {
    const double at = std::max(0.0, (static_cast<double>(i) + 0.5) * enlarged / target_size - 0.5);
    const int left = std::min(static_cast<int>(at), enlarged - 1);
    const int right = std::min(left + 1, enlarged - 1);
    first[i] = left / multiple;
    second[i] = right / multiple;
    weight[i] =
        first[i] == second[i] ? 0 : static_cast<std::uint32_t>(std::lround((at - left) * 256));
    if (weight[i] == 0)
      second[i] = first[i];
  }
}

}  // namespace truv
