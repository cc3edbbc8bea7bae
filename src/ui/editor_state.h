#pragma once

#include <string>

namespace truv {

struct Editor {
  std::string EditBuffer;  // exactly as wide as the last field edited
  std::string EditExit;    // "EXIT" after Esc, "" after Enter
};

}  // namespace truv
