#pragma once

#include <string_view>

namespace truv {

class Display;
class DosDrive;
struct ScreenState;

// As ShowImageFile; a picture read from a drive in memory that has not changed
// since is drawn as it was decoded then, without reading its file again.
void ShowPicture(Display& display, const DosDrive& drive, ScreenState& screen,
                 std::string_view dos_path, int x, int y);

// The strips of both screens are named by the strip prefix (the command line)
// followed directly by the file name.

// The game screen: mode set, the four BOARD strips, CHARS.SET into the GlyphSet, saved to page 1.
void LoadBackground(Display& display, const DosDrive& drive, ScreenState& screen,
                    std::string_view strip_prefix);
// The message screen: the four BUBBLE strips over the whole screen; saves nothing.
void ShowBubbleScreen(Display& display, const DosDrive& drive, ScreenState& screen,
                      std::string_view strip_prefix);

}  // namespace truv
