#pragma once

#include <string>
#include <string_view>

namespace truv {

class Display;
class DosDrive;
struct Console;
struct Editor;
struct Registry;

// A black box with a frame, and a title and foot line in white (row 0: not drawn).
void DrawListFrame(Display& display, int left, int top, int right, int bottom, int frame_colour,
                   std::string_view title, int title_row, int title_col, std::string_view foot,
                   int foot_row, int foot_col);
// The valid-player list: the chosen name (25 characters), or "" after Esc.
std::string SelectPlayer(const Console& console, Editor& editor, const DosDrive& drive,
                         Registry& registry, std::string_view caption);

}  // namespace truv
