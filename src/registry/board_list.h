#pragma once

#include <string>

namespace truv {

class DosDrive;
struct Console;
struct Registry;

// The bulletin-board list: the chosen board line (62 characters), or "" after Esc.
std::string SelectBoard(const Console& console, const DosDrive& drive, Registry& registry);

}  // namespace truv
