#include "app/start_up.h"

#include "app/local_games.h"
#include "app/run.h"
#include "game/board.h"
#include "mail/resume.h"
#include "platform/keyboard.h"
#include "screen/end_run.h"
#include "screen/pictures.h"

namespace truv {

void FillKeyTable(Run& run) {
  run.KeyTable = {0,          scan::kLeft, scan::kRight, scan::kUp,  scan::kDown, scan::kHome,
                  scan::kEnd, scan::kPgUp, scan::kPgDn,  scan::kIns, scan::kDel};
}

void StartUp(Run& run) {
  FillKeyTable(run);
  run.random.Seed(static_cast<std::uint32_t>(run.platform.clock.Now().SecondsSinceMidnight()));
  LoadBackground(run.display(), run.platform.drive, run.screen, run.CommandLine);
  ApplyPlayerDefaults(run.game);
  ClearBoard(run.game);
  if (!run.LocalMode())
    ResumeMailGame(run);
  RunLocalGames(run);
  EndRun(run.display());
}

RunEnd PlayRun(Run& run) {
  try {
    StartUp(run);
  } catch (const RunEnd& end) {
    return end;
  }
}

}  // namespace truv
