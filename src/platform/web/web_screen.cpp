/*
 * Converts page 0 of the display to canvas pixels and hands them to the page's JavaScript.
 * PresentIfStale returns early while the display's generation is unchanged; otherwise it compares
 * the page with presented_, its copy of what was last shown, and sends one band from the first
 * differing row to the last. Unchanged rows inside the band go along.
 */
#include "platform/web/web_screen.h"

#include <emscripten.h>

#include <algorithm>
#include <array>

#include "platform/ega_palette.h"

namespace truv {

namespace {

// The EGA colours as canvas pixels: bytes R, G, B, A in memory.
constexpr std::array<std::uint32_t, 16> CanvasPalette() {
  std::array<std::uint32_t, 16> pixels{};
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Rgb c = kEgaPalette[i];
    // WebAssembly stores the low byte first, so red is lowest and alpha highest: a colour of red
    // 0xAA alone becomes 0xFF0000AA.
    pixels[i] = 0xFF000000u | (std::uint32_t{c.b} << 16) | (std::uint32_t{c.g} << 8) | c.r;
  }
  return pixels;
}

constexpr std::array<std::uint32_t, 16> kCanvasPalette = CanvasPalette();

bool RowsDiffer(const Display::Page& a, const Display::Page& b, int row) {
  const auto start = a.begin() + row * Display::kWidth;
  return !std::equal(start, start + Display::kWidth, b.begin() + row * Display::kWidth);
}

}  // namespace

EM_JS(void, truv_show_rows, (const void* rgba, int first_row, int rows),
      { Module.truvScreen.showRows(HEAPU8, rgba, first_row, rows); });

WebScreen::WebScreen(const Display& display) : display_(display) {}

void WebScreen::PresentIfStale() {
  if (presented_once_ && display_.generation() == presented_generation_)
    return;
  const Display::Page& page = display_.page(0);
  int first = 0;
  int last = Display::kHeight - 1;
  // The first present sends the whole page: presented_ is still all zeros then, and rows of colour
  // 0 would wrongly count as shown.
  if (presented_once_) {
    while (first <= last && !RowsDiffer(page, presented_, first))
      ++first;
    while (last >= first && !RowsDiffer(page, presented_, last))
      --last;
  }
  presented_generation_ = display_.generation();
  presented_once_ = true;
  // The generation moved but the pixels are the same; it is recorded above, so the next call need
  // not compare again.
  if (first > last)
    return;
  const int rows = last - first + 1;
  const auto band = page.begin() + first * Display::kWidth;
  rgba_.resize(static_cast<std::size_t>(rows) * Display::kWidth);
  // The mask keeps the index within the 16 palette entries.
  std::transform(band, band + rows * Display::kWidth, rgba_.begin(),
                 [](Colour colour) { return kCanvasPalette[colour & 15]; });
  std::copy(band, band + rows * Display::kWidth, presented_.begin() + first * Display::kWidth);
  truv_show_rows(rgba_.data(), first, rows);
}

}  // namespace truv
