#pragma once

#include <string>
#include <string_view>

namespace truv {

struct Run;

// A black box with a frame, and a title and foot line in white (row 0: not drawn).
void DrawListFrame(Run& run, int left, int top, int right, int bottom, int frame_colour,
                   std::string_view title, int title_row, int title_col, std::string_view foot,
                   int foot_row, int foot_col);
// The valid-player list: the chosen name (25 characters), or "" after Esc.
std::string SelectPlayer(Run& run, std::string_view caption, int player);

}  // namespace truv
