#pragma once

#include "platform/run_end.h"

namespace truv {

struct Run;

// The scan codes of the extended keys, as the turn cursor, the editor and the lists read them.
void FillKeyTable(Run& run);
// The program's entry: prepares the run and plays it in the mode of its command
// line. Returns when the players end LocalMode, with the screen cleared as
// EndRun clears it; every other end throws a RunEnd.
void StartUp(Run& run);
// Plays a whole run and reports how it ended.
RunEnd PlayRun(Run& run);

}  // namespace truv
