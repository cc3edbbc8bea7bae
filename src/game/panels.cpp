/*
 * Draws the four panels and, on the way, resets each TakingPart flag from the name, which later
 * decides who is considered for a turn.
 */
#include "game/panels.h"

#include <string_view>

#include "game/table.h"
#include "registry/portrait.h"
#include "registry/registry.h"
#include "screen/player_panels.h"
#include "ui/text.h"

namespace truv {

void DrawPlayerPanels(Table& table) {
  for (int slot = 1; slot <= 4; ++slot) {
    const std::string_view name = TrimRight(table.game.PlayerName[slot]);
    table.game.TakingPart[slot] = name.empty() ? 0 : 1;
    // Both loads go before PortraitOf, which is handed the registry they work on.
    LoadDirectorySettings(table.platform.drive, table.registry);
    LoadPictureList(table.platform.drive, table.registry);
    DrawPanel(table.display(), table.platform.drive, table.screen, slot, name,
              PortraitOf(table.registry, name));
  }
}

}  // namespace truv
