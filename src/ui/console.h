#pragma once

#include <array>

#include "platform/display.h"
#include "platform/keyboard.h"

namespace truv {

// Entries 1 to 10: the scan codes of the extended keys (arrows, Home, End, PgUp,
// PgDn, Ins, Del), as the turn cursor, the editor and the lists read them.
using ExtendedKeys = std::array<char, 11>;

// What a question or a field is asked at: the screen, the keyboard, and the scan
// codes its extended keys arrive as.
struct Console {
  Display& display;
  Keyboard& keyboard;
  const ExtendedKeys& keys;
};

}  // namespace truv
