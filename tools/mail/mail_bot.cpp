#include "mail/mail_bot.h"

#include "app/run.h"
#include "app/start_up.h"
#include "computer/computer_keyboard.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/run_end.h"
#include "platform/speaker.h"

namespace truv::tools {

namespace {

// The pictures are read from the drive itself, as by "truv C:\".
constexpr char kDosCommandLine[] = "C:\\";

// Nobody sits at this keyboard: a wait that the computer does not answer ends
// the run rather than waiting for ever.
class NobodyKeyboard final : public Keyboard {
 public:
  std::string Poll() override {
    if (++empty_polls_ >= 2)
      throw RunEnd(1, "truv-mail: bot: the turn waits for a key the computer cannot give");
    return {};
  }

 private:
  int empty_polls_ = 0;
};

class Silence final : public Speaker {
 public:
  void Play(std::string_view) override {}
};

}  // namespace

int PlayBotTurn(const std::filesystem::path& drive_dir, int level) {
  Display display;
  NobodyKeyboard nobody;
  ComputerSeats seats;
  seats.level = level;
  seats.mail_turn = true;
  ComputerKeyboard computer(nobody, seats, [] {});
  Silence speaker;
  SystemClock clock;
  const DosDrive drive(drive_dir);
  Platform platform{display, computer, speaker, clock, drive};
  Run run(platform, kDosCommandLine);
  computer.Watch(run);
  const RunEnd end = PlayRun(run);
  if (!end.message().empty())
    throw end;
  return end.exit_code();
}

}  // namespace truv::tools
