#pragma once

#include <string>

namespace truv {

struct Run;

// The bulletin-board list: the chosen board line (62 characters), or "" after Esc.
std::string SelectBoard(Run& run);

}  // namespace truv
