#pragma once

#include <string>
#include <string_view>

namespace truv {

// The DOS key for a browser key (KeyboardEvent.key): one character, or
// character 0 and a scan code; "" for a key the game has no use for. A key
// held with Ctrl or the command key belongs to the browser.
std::string DosKeyForBrowserKey(std::string_view key, bool command_held);

}  // namespace truv
