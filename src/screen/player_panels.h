#pragma once

#include <string>
#include <string_view>

namespace truv {

class Display;
class DosDrive;
struct ScreenState;

// The portrait of a panel: a picture file assigned to the player, drawn at the
// slot's assigned-picture corner, or a standard one, drawn at its standard corner.
struct PanelPicture {
  std::string path;
  bool assigned = false;
};

// The portrait and the name (trailing blanks removed) of the player in slot 1 to 4.
void DrawPanel(Display& display, const DosDrive& drive, ScreenState& screen, int slot,
               std::string_view name, const PanelPicture& picture);

}  // namespace truv
