#include "tools/mail/mail_bot.h"

#include "app/run.h"
#include "app/start_up.h"
#include "computer/computer_keyboard.h"
#include "platform/headless/headless_machine.h"
#include "platform/platform.h"
#include "platform/run_end.h"

namespace truv::tools {

namespace {

// The pictures are read from the drive itself, as by "truv C:\".
constexpr char kDosCommandLine[] = "C:\\";

}  // namespace

int PlayBotTurn(const std::filesystem::path& drive_dir, int level) {
  HeadlessMachine machine({drive_dir, std::filesystem::current_path()});
  // Nobody sits at the keyboard: a wait that the computer does not answer ends
  // the run rather than waiting for ever.
  machine.keyboard.set_exhausted_end(
      RunEnd(1, "truv-mail: bot: the turn waits for a key the computer cannot give"));
  ComputerSeats seats;
  seats.level = level;
  seats.mail_turn = true;
  ComputerKeyboard computer(machine.keyboard, seats, [] {});
  Platform platform = machine.TypedBy(computer);
  Run run(platform, kDosCommandLine);
  computer.Watch(run);
  const RunEnd end = PlayRun(run);
  if (!end.message().empty())
    throw end;
  return end.exit_code();
}

}  // namespace truv::tools
