#pragma once

#include <string>
#include <string_view>

namespace truv {

// The lines of --computer, --aids and --level in the --help of the game's
// binaries, in their column of option texts. `computer_note`, when not empty,
// ends the text of --computer with one more line about how it plays there.
std::string TableOptionsHelp(std::string_view computer_note);

}  // namespace truv
