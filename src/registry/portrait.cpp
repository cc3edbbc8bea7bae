#include "registry/portrait.h"

#include <string>

#include "registry/registry.h"
#include "registry/registry_state.h"
#include "ui/text.h"

namespace truv {

namespace {

// A picture list entry is the listed name, a dot and the picture's base name.
constexpr std::size_t kNameBytes = registry_field::kListedName.length;
constexpr std::size_t kBaseNameAt = kNameBytes + 1;

}  // namespace

PanelPicture PortraitOf(const Registry& registry, std::string_view name) {
  for (int i = 1; i <= registry.ListCount; ++i) {
    const std::string_view entry = registry.ListText[i];
    if (TrimRight(entry.substr(0, kNameBytes)) != name)
      continue;
    const std::string_view base = TrimRight(entry.substr(kBaseNameAt));
    if (!base.empty())
      return {registry.PictureDir + std::string(base) + ".FCE", true};
  }
  return {registry.PictureDir + (name.empty() ? "NPY.FCE" : "NPH.FCE"), false};
}

}  // namespace truv
