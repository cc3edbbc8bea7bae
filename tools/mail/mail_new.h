#pragma once

#include <cstddef>
#include <ostream>
#include <string_view>

#include "tools/common/tool_run.h"

namespace truv::tools {

// The longest first line a new game may carry: every later text of the game repeats
// it, and with four players, the longest names, every message written and a long
// last move the rest of a text still leaves this much of the field free.
constexpr std::size_t kLongestFirstLine = 200;

// Puts a "NEW GAME" record into the incoming file. An incoming game that has not
// been played at this drive yet is kept unless replacing it is forced.
void PutNewGame(ToolRun& tool, std::string_view sender, std::string_view text, bool force,
                std::ostream& out);

}  // namespace truv::tools
