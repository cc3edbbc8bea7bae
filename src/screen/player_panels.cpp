#include "screen/player_panels.h"

#include <string>
#include <string_view>

#include "app/run.h"
#include "registry/registry.h"
#include "screen/geometry.h"
#include "screen/image.h"
#include "ui/text.h"

namespace truv {

namespace {

constexpr int kLetterSpacing = 6;
constexpr int kLineSpacing = 7;

struct SplitName {
  std::string first;
  std::string surname;
};

SplitName SplitAtFirstBlank(std::string_view name) {
  const std::size_t blank = name.find(' ');
  if (blank == std::string_view::npos)
    return {std::string(name), {}};
  return {std::string(name.substr(0, blank)), std::string(name.substr(blank + 1))};
}

// The picture file assigned to the name, or "" when no entry with a base name matches.
std::string AssignedPicture(const Registry& registry, std::string_view name) {
  for (int i = 1; i <= registry.ListCount; ++i) {
    const std::string_view entry = registry.ListText[i];
    if (TrimRight(entry.substr(0, kNameWidth)) != name)
      continue;
    const std::string_view base = TrimRight(entry.substr(26));
    if (!base.empty())
      return registry.PictureDir + std::string(base) + ".FCE";
  }
  return {};
}

// Capital letters are drawn from the GlyphSet; any other character leaves a gap.
void DrawLetters(Run& run, std::string_view text, Point start) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c < 'A' || c > 'Z')
      continue;
    DrawGlyph(run, c - 'A' + 1, start.x + kLetterSpacing * static_cast<int>(i), start.y);
  }
}

void DrawPanel(Run& run, int slot) {
  const PlayerSlot& place = kPlayerSlots[slot];
  const std::string name(TrimRight(run.game.PlayerName[slot]));
  run.game.TakingPart[slot] = name.empty() ? 0 : 1;
  SplitName split = SplitAtFirstBlank(name);

  LoadDirectorySettings(run);
  LoadPictureList(run);
  const std::string picture = AssignedPicture(run.registry, name);
  if (!picture.empty()) {
    ShowImageFile(run, picture, place.assigned_picture.x, place.assigned_picture.y);
  } else {
    const std::string standard = run.registry.PictureDir + (name.empty() ? "NPY.FCE" : "NPH.FCE");
    ShowImageFile(run, standard, place.standard_picture.x, place.standard_picture.y);
  }

  if (split.first.empty())
    split = {"NOT PLAYING", "AT PRESENT"};
  DrawLetters(run, split.first, place.name_label);
  DrawLetters(run, split.surname, {place.name_label.x, place.name_label.y + kLineSpacing});
}

}  // namespace

void DrawPlayerPanels(Run& run) {
  for (int slot = 1; slot <= 4; ++slot)
    DrawPanel(run, slot);
}

}  // namespace truv
