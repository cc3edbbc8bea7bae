/*
 * Translates the browser's name for a key into the game's DOS key by trying the cases in turn: a
 * held command key, four control keys, the cursor table, the function keys and last printable
 * ASCII. The first case that fits decides, and a key that fits none gives an empty string.
 */
#include "platform/web/web_keys.h"

#include <array>
#include <utility>

#include "platform/keyboard.h"

namespace truv {

namespace {

constexpr char kFirstFunctionKeyScan = 59;  // F1; F2 to F10 follow

std::string Extended(char scan_code) {
  // The brace list gives a string of two characters; built from a C string, it would end at the
  // leading zero.
  return std::string{'\0', scan_code};
}

constexpr std::array<std::pair<std::string_view, char>, 10> kCursorKeys = {{
    {"ArrowUp", scan::kUp},
    {"ArrowDown", scan::kDown},
    {"ArrowLeft", scan::kLeft},
    {"ArrowRight", scan::kRight},
    {"Home", scan::kHome},
    {"End", scan::kEnd},
    {"PageUp", scan::kPgUp},
    {"PageDown", scan::kPgDn},
    {"Insert", scan::kIns},
    {"Delete", scan::kDel},
}};

// "F1" to "F10" as 1 to 10, anything else as 0.
int FunctionKeyNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F' || key[1] < '1' || key[1] > '9')
    return 0;
  if (key.size() == 2)
    return key[1] - '0';
  // "F11" and "F12" pass the test above but give 0, so they are no key for the game.
  return key == "F10" ? 10 : 0;
}

}  // namespace

std::string DosKeyForBrowserKey(std::string_view key, bool command_held) {
  if (command_held)
    return {};
  if (key == "Enter")
    return std::string(1, kEnter);
  if (key == "Escape")
    return std::string(1, kEsc);
  if (key == "Backspace")
    return std::string(1, kBackspace);
  if (key == "Tab")
    return "\t";
  for (const auto& [name, scan_code] : kCursorKeys) {
    if (key == name)
      return Extended(scan_code);
  }
  if (const int number = FunctionKeyNumber(key)) {
    // F3, for example, gives 59 + 3 - 1 = 61.
    return Extended(static_cast<char>(kFirstFunctionKeyScan + number - 1));
  }
  // Printable ASCII as typed; anything beyond it has no key on this keyboard.
  if (key.size() == 1 && key[0] >= ' ' && key[0] <= '~')
    return std::string(key);
  // Names such as "Shift" end here, as does "é", which takes two bytes in UTF-8.
  return {};
}

}  // namespace truv
