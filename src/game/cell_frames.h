#pragma once

#include "platform/display.h"

namespace truv {

// The colours of the frames drawn round a board cell: the player's cursor, a
// framed square (a legal move shown, or the computer's hint), and black to
// take a frame away.
constexpr Colour kCursorFrameColour = 15;
constexpr Colour kMarkedFrameColour = 10;
constexpr Colour kErasedFrameColour = 0;

}  // namespace truv
