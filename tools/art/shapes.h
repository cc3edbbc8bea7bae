#pragma once

#include "platform/display.h"

namespace truv {

// The EGA colour numbers by name, for the artwork.
namespace ega {
constexpr Colour kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6,
                 kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11,
                 kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15;
}  // namespace ega

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;   // included
  int bottom = 0;  // included
};

// A filled rectangle with its corners rounded by quarter ellipses of radii rx, ry.
void FillRoundedRect(Display& display, const Rect& rect, int rx, int ry, Colour colour);
// Top and left edges in one colour, bottom and right in another: a raised or sunk frame.
void Bevel(Display& display, const Rect& rect, Colour top_left, Colour bottom_right);
// A filled ellipse of radii rx and ry; a filled disc is one with the vertical radius
// of a circle of the display. For decoration: the game's own circles are outlines.
void FillEllipse(Display& display, int cx, int cy, int rx, int ry, Colour colour);
void FillDisc(Display& display, int cx, int cy, int radius_x, Colour colour);
// A wooden frame between two rectangles: four brown pieces with darker grain, mitred.
void FillWoodFrame(Display& display, const Rect& outer, const Rect& inner);
// Text in the small capital letters, each pixel a block of scale_x x scale_y, letters
// 6 columns apart; rows of the letters take the colours of row_colours (top to bottom).
// The width in pixels of such a text, from its first pixel to its last.
int BlockTextWidth(const char* text, int scale_x);
void DrawBlockText(Display& display, int x, int y, const char* text, int scale_x, int scale_y,
                   const Colour (&row_colours)[6]);

}  // namespace truv
