#include <memory>

#include "tools/art/screens.h"

namespace truv {

namespace {

using Painter = void (*)(Display&);

// Paints on a scratch screen at (0, 0) and copies just the portrait's rectangle, so
// the shapes may run over its edges.
void DrawClipped(Display& display, int x, int y, Painter paint) {
  const auto scratch = std::make_unique<Display>();
  paint(*scratch);
  for (int row = 0; row < kPortraitHeight; ++row) {
    for (int col = 0; col < kPortraitWidth; ++col) {
      display.Pixel(x + col, y + row, scratch->PixelAt(col, row));
    }
  }
}

// An ordered dither from one colour at the top to another at the bottom.
void FillFade(Display& display, Colour top, Colour bottom) {
  constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  for (int row = 0; row < kPortraitHeight; ++row) {
    for (int col = 0; col < kPortraitWidth; ++col) {
      const bool lower = row * 17 / kPortraitHeight > kBayer[row % 4][col % 4];
      display.Pixel(col, row, lower ? bottom : top);
    }
  }
}

constexpr int kCentreX = kPortraitWidth / 2;

void PaintBust(Display& display, Colour body, Colour rim, Colour head, Colour head_rim) {
  FillRoundedRect(display, {kCentreX - 35, 45, kCentreX + 35, kPortraitHeight + 20}, 26, 18, rim);
  FillRoundedRect(display, {kCentreX - 34, 46, kCentreX + 34, kPortraitHeight + 20}, 25, 17, body);
  display.FilledBox(kCentreX - 5, 32, kCentreX + 5, 47, head_rim);
  display.FilledBox(kCentreX - 4, 32, kCentreX + 4, 47, head);
  FillEllipse(display, kCentreX, 22, 14, 15, head_rim);
  FillEllipse(display, kCentreX, 22, 13, 14, head);
}

void PaintNamed(Display& display) {
  FillFade(display, ega::kLightCyan, ega::kCyan);
  // A spotlight behind the head.
  FillDisc(display, kCentreX, 30, 40, ega::kLightCyan);
  PaintBust(display, ega::kBlue, ega::kLightBlue, ega::kDarkGrey, ega::kLightGrey);
  // A collar and a counter pinned on, in the four players' colours.
  display.Line(kCentreX - 8, 47, kCentreX, 55, ega::kLightGrey);
  display.Line(kCentreX + 8, 47, kCentreX, 55, ega::kLightGrey);
  const int cx = kCentreX + 20;
  const int cy = 60;
  FillDisc(display, cx, cy, 6, ega::kWhite);
  display.FilledBox(cx - 5, cy - 3, cx - 1, cy - 1, ega::kLightRed);
  display.FilledBox(cx + 1, cy - 3, cx + 5, cy - 1, ega::kYellow);
  display.FilledBox(cx - 5, cy + 1, cx - 1, cy + 3, ega::kLightGreen);
  display.FilledBox(cx + 1, cy + 1, cx + 5, cy + 3, ega::kLightCyan);
}

void PaintEmpty(Display& display) {
  display.FilledBox(0, 0, kPortraitWidth - 1, kPortraitHeight - 1, ega::kBlack);
  PaintBust(display, ega::kBlack, ega::kDarkGrey, ega::kBlack, ega::kDarkGrey);
  // An empty seat: a dotted outline where a player would be.
  for (int y = 0; y < kPortraitHeight; ++y) {
    for (int x = 0; x < kPortraitWidth; ++x) {
      if (display.PixelAt(x, y) == ega::kDarkGrey && (x + y) % 3 != 0) {
        display.Pixel(x, y, ega::kBlack);
      }
    }
  }
}

}  // namespace

void DrawNamedPortrait(Display& display, int x, int y) {
  DrawClipped(display, x, y, PaintNamed);
}

void DrawEmptyPortrait(Display& display, int x, int y) {
  DrawClipped(display, x, y, PaintEmpty);
}

}  // namespace truv
