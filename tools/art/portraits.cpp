#include "art/screens.h"

namespace truv {

namespace {

void FillBackground(Display& display, int x, int y, Colour top, Colour bottom) {
  for (int row = 0; row < kPortraitHeight; ++row) {
    // An ordered dither between the two colours, darker towards the bottom.
    for (int col = 0; col < kPortraitWidth; ++col) {
      const int threshold = ((col % 2) * 2 + (row % 2)) * 16 + 8;
      const bool lower = row * 64 / kPortraitHeight > threshold;
      display.Pixel(x + col, y + row, lower ? bottom : top);
    }
  }
}

void DrawBust(Display& display, int x, int y, Colour body, Colour rim) {
  const int cx = x + kPortraitWidth / 2;
  // Shoulders: a wide half ellipse rising from the bottom edge.
  FillRoundedRect(display, {cx - 34, y + 48, cx + 34, y + kPortraitHeight + 14}, 22, 16, rim);
  FillRoundedRect(display, {cx - 33, y + 49, cx + 33, y + kPortraitHeight + 14}, 21, 15, body);
  display.FilledBox(cx - 5, y + 38, cx + 5, y + 50, body);
  FillDisc(display, cx, y + 27, 17, rim);
  FillDisc(display, cx, y + 27, 16, body);
}

}  // namespace

void DrawNamedPortrait(Display& display, int x, int y) {
  FillBackground(display, x, y, ega::kCyan, ega::kBlue);
  DrawBust(display, x, y, ega::kDarkGrey, ega::kLightGrey);
}

void DrawEmptyPortrait(Display& display, int x, int y) {
  display.FilledBox(x, y, x + kPortraitWidth - 1, y + kPortraitHeight - 1, ega::kBlack);
  DrawBust(display, x, y, ega::kBlack, ega::kDarkGrey);
}

}  // namespace truv
