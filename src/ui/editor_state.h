#pragma once

#include <string>

namespace truv {

// The key that ended the editing.
enum class EditEnd { kEnter, kEsc };

struct Editor {
  std::string EditBuffer;  // exactly as wide as the last field edited
  EditEnd EditExit = EditEnd::kEnter;
};

}  // namespace truv
