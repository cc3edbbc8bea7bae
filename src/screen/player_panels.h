#pragma once

namespace truv {

struct Run;

// Portrait and name of each of the four players; sets TakingPart from the names.
void DrawPlayerPanels(Run& run);

}  // namespace truv
