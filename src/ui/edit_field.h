#pragma once

#include <string_view>

namespace truv {

struct Run;

// Edits one line of width characters at (row, col); result in EditBuffer and EditExit.
// Case mode 1 takes keys as typed; any other mode upper-cases them.
void EditField(Run& run, int row, int col, int width, std::string_view initial, int case_mode);

}  // namespace truv
