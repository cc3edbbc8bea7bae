/*
 * Finds a player's picture by scanning the loaded picture list in order, and falls back to a
 * standard picture when no matching entry has a base name.
 */
#include "registry/portrait.h"

#include <string>

#include "registry/registry.h"
#include "registry/registry_state.h"
#include "ui/text.h"

namespace truv {

namespace {

// After the name and its dot.
constexpr std::size_t kBaseNameAt = kNameWidth + 1;

}  // namespace

PanelPicture PortraitOf(const Registry& registry, std::string_view name) {
  for (int i = 1; i <= registry.ListCount; ++i) {
    const std::string_view entry = registry.ListText[i];
    if (TrimRight(entry.substr(0, kNameWidth)) != name)
      continue;
    // Needs picture entries, since substr throws when the entry is shorter than 26 characters.
    const std::string_view base = TrimRight(entry.substr(kBaseNameAt));
    if (!base.empty())
      return {registry.PictureDir + std::string(base) + ".FCE", true};
  }
  return {registry.PictureDir + (name.empty() ? "NPY.FCE" : "NPH.FCE"), false};
}

}  // namespace truv
