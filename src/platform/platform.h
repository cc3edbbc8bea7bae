#pragma once

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace truv {

// Everything the game may touch of the machine. Only a binary's main picks the backends.
struct Platform {
  Display& display;
  Keyboard& keyboard;
  Speaker& speaker;
  Clock& clock;
  const DosDrive& drive;
};

}  // namespace truv
