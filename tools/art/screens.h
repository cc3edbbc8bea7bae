#pragma once

#include "platform/display.h"
#include "registry/registry_record.h"
#include "tools/art/shapes.h"

namespace truv {

// The standard portraits: a named player without a picture, and an empty slot.
constexpr int kPortraitWidth = 95;
constexpr int kPortraitHeight = 70;
// A name label: a whole name, letters 6 pixels apart, two lines 7 pixels apart.
constexpr int kLabelWidth = kNameWidth * 6;
constexpr int kLabelHeight = 14;
// The turn marker: a white ring about the seed, black inside.
constexpr int kMarkerRadius = 12;
// The speech bubble of the message screen; its right edge meets the speech tails.
constexpr Rect kBubble = {40, 102, 385, 302};

// The empty game screen: title, board and the four player corners.
void DrawGameScreen(Display& display);
// The game screen with the speech bubble over it.
void DrawMessageScreen(Display& display);
// The standard portraits with their top-left corner at (x, y).
void DrawNamedPortrait(Display& display, int x, int y);
void DrawEmptyPortrait(Display& display, int x, int y);
// A letter of the name labels as the game puts it: 6 x 7 pixels, the letter in the
// top-left 5 x 6, a black column and row to keep neighbours apart.
constexpr int kLabelLetterWidth = 6;
constexpr int kLabelLetterHeight = 7;
void DrawLabelLetter(Display& display, char letter, int x, int y);

}  // namespace truv
