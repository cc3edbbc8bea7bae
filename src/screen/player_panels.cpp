/*
 * Draws one player's panel: the portrait, then the name on two lines of letter images. The name is
 * split at its first blank, and each half goes letter by letter to DrawGlyph, so the GlyphSet has
 * to be loaded before.
 */
#include "screen/player_panels.h"

#include <string_view>

#include "screen/geometry.h"
#include "screen/image.h"
#include "screen/pictures.h"

namespace truv {

namespace {

constexpr int kLetterSpacing = 6;
constexpr int kLineSpacing = 7;

// Views into the name, which outlives them.
struct SplitName {
  std::string_view first;
  std::string_view surname;
};

// "AL SMITH JR" gives "AL" and "SMITH JR"; without a blank the surname is empty.
SplitName SplitAtFirstBlank(std::string_view name) {
  const std::size_t blank = name.find(' ');
  if (blank == std::string_view::npos)
    return {name, {}};
  return {name.substr(0, blank), name.substr(blank + 1)};
}

// Capital letters are drawn from the GlyphSet; any other character leaves a gap.
void DrawLetters(Display& display, ScreenState& screen, std::string_view text, Point start) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c < 'A' || c > 'Z')
      continue;
    // The column comes from the index in the text, not from the letters drawn: in "A-B" the B
    // stands 12 pixels right of the start.
    DrawGlyph(display, screen, c - 'A' + 1, start.x + kLetterSpacing * static_cast<int>(i),
              start.y);
  }
}

}  // namespace

void DrawPanel(Display& display, const DosDrive& drive, ScreenState& screen, int slot,
               std::string_view name, const PanelPicture& picture) {
  const PlayerSlot& place = kPlayerSlots[slot];
  const Point corner = picture.assigned ? place.assigned_picture : place.standard_picture;
  ShowPicture(display, drive, screen, picture.path, corner.x, corner.y);

  SplitName split = SplitAtFirstBlank(name);
  // True for an empty name and also for one that begins with a blank.
  if (split.first.empty())
    split = {"NOT PLAYING", "AT PRESENT"};
  DrawLetters(display, screen, split.first, place.name_label);
  DrawLetters(display, screen, split.surname,
              {place.name_label.x, place.name_label.y + kLineSpacing});
}

}  // namespace truv
