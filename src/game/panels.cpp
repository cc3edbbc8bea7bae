#include "game/panels.h"

#include <string_view>

#include "app/run.h"
#include "registry/portrait.h"
#include "registry/registry.h"
#include "screen/player_panels.h"
#include "ui/text.h"

namespace truv {

void DrawPlayerPanels(Run& run) {
  for (int slot = 1; slot <= 4; ++slot) {
    const std::string_view name = TrimRight(run.game.PlayerName[slot]);
    run.game.TakingPart[slot] = name.empty() ? 0 : 1;
    LoadDirectorySettings(run.platform.drive, run.registry);
    LoadPictureList(run.platform.drive, run.registry);
    DrawPanel(run, slot, name, PortraitOf(run.registry, name));
  }
}

}  // namespace truv
