#pragma once

#include <string_view>

#include "screen/player_panels.h"

namespace truv {

struct Registry;

// The portrait of the named player (trailing blanks removed) from the loaded picture
// list and PictureDir: the first entry of the name with a base name, else the
// standard picture of a player ("NPH.FCE") or of an empty slot ("NPY.FCE").
PanelPicture PortraitOf(const Registry& registry, std::string_view name);

}  // namespace truv
