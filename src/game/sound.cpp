/*
 * Picks the tune for a cue and decides whether sound is on; LocalMode answers without touching the
 * registry.
 */
#include "game/sound.h"

#include <string>
#include <string_view>

#include "game/table.h"
#include "platform/speaker.h"
#include "registry/registry.h"

namespace truv {

namespace {

std::string_view CueTune(Cue cue) {
  switch (cue) {
    case Cue::kWin:
      return "T90L16O2CL16CL16CL16CL16EL16AL16GL16EL16CO1L16GL16GL16GL16GO2L16CO1L16AO2L16C";
    case Cue::kFullBoard:
      return "T90O3L4C+L12C+L16C+L4C+L12EL16DL12DL16C+L12C+L16C+L2C+";
    case Cue::kReject:
      return "T200C";
  }
  return {};
}

}  // namespace

void PlayCue(Speaker& speaker, bool sound_on, Cue cue) {
  if (!sound_on)
    return;
  const std::string_view tune = CueTune(cue);
  if (tune.empty())
    return;
  // In BASIC's PLAY notation, MB asks for music in the background.
  speaker.Play("MB" + std::string(tune));
}

bool SoundIsOn(Table& table) {
  if (table.LocalMode())
    return true;
  ReadSoundOption(table.platform.drive, table.registry);
  // The letters may stand anywhere in the option text, but must be capitals: "on" leaves the sound
  // off.
  return table.registry.SoundOption.find("ON") != std::string::npos;
}

}  // namespace truv
