#include "app/start_up.h"

#include "app/local_games.h"
#include "app/run.h"
#include "game/board.h"
#include "mail/resume.h"
#include "platform/keyboard.h"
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
  // The orderly end of every LocalMode run, returned rather than thrown:
  // unwinding is the slowest way out of a run of a few milliseconds.
  run.display().SetMode();
}

RunEnd PlayRun(Run& run) {
  try {
    StartUp(run);
    return RunEnd(0);
  } catch (const RunEnd& end) {
    return end;
  }
}

}  // namespace truv
