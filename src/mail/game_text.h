#pragma once

#include <string_view>

namespace truv {

struct Run;

// Splits the incoming text (trailing blanks removed) at ":" into the GameRecord.
void SplitGameText(Run& run, std::string_view text);

}  // namespace truv
