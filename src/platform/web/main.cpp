// truv.html: the game in a web page, on a canvas, with the page's own furniture.
#include <emscripten.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "aids/table_keyboards.h"
#include "app/run.h"
#include "app/start_up.h"
#include "cli/options.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/fixed_clock.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/web/page_link.h"
#include "platform/web/page_requests.h"
#include "platform/web/run_request.h"
#include "platform/web/web_drive.h"
#include "platform/web/web_keyboard.h"
#include "platform/web/web_screen.h"
#include "platform/web/web_speaker.h"

namespace {

EM_JS(void, truv_page_ready, (), { Module.truvPage.ready(); });

// The clock of a run: fixed when the page names a date and time, else the real one.
class RunClock final : public truv::Clock {
 public:
  explicit RunClock(const std::string& fixed) : fixed_(truv::ParseDateTime(fixed, &when_)) {}
  truv::DateTime Now() override { return fixed_ ? when_ : system_.Now(); }

 private:
  truv::DateTime when_;
  bool fixed_;
  truv::SystemClock system_;
};

// The keys a run reads: the table's until the page asks for another run, then
// the page's alone, which answers Esc at every wait, so that the computer too
// stops typing and the run ends where a person's Esc would end it.
class RunKeyboard final : public truv::Keyboard {
 public:
  RunKeyboard(truv::Keyboard& table, truv::WebKeyboard& page) : table_(table), page_(page) {}
  std::string Poll() override { return page_.closing() ? page_.Poll() : table_.Poll(); }

 private:
  truv::Keyboard& table_;
  truv::WebKeyboard& page_;
};

struct Machine {
  truv::Display display;
  truv::WebScreen screen{display};
  truv::WebSpeaker speaker;
  truv::DosDrive drive{truv::kDriveDir, truv::kDriveDir};
  truv::WebKeyboard keyboard{screen, drive};
};

// Plays one run and tells the page how it ended: "EXIT CODE\nMESSAGE".
void PlayRequestedRun(Machine& machine, const truv::PageRequest& request) {
  truv::RunRequest asked;
  try {
    asked = truv::ReadRunRequest(request);
  } catch (const truv::cli::UsageError& refused) {
    truv::page_link::Reply(request, false,
                           std::to_string(truv::cli::kExitUsage) + "\n" + refused.what());
    return;
  }
  RunClock clock(asked.clock);
  // The computer's keys come one at a time with the page shown between them.
  truv::TableKeyboards table(machine.keyboard, asked.computer, asked.aids,
                             [&machine, pause_ms = asked.computer_key_pause_ms] {
                               machine.screen.PresentIfStale();
                               machine.keyboard.Pause(pause_ms);
                             });
  RunKeyboard keyboard(table.typing(), machine.keyboard);
  truv::Platform platform{machine.display, keyboard, machine.speaker, clock, machine.drive};
  truv::Run run(platform, asked.command_line);
  table.Watch(run);
  machine.keyboard.StartRun();
  const truv::RunEnd end = truv::PlayRun(run);
  machine.keyboard.EndRun();
  machine.screen.PresentIfStale();
  truv::page_link::Reply(request, end.exit_code() == 0,
                         std::to_string(end.exit_code()) + "\n" + end.message());
}

}  // namespace

int main() {
  // Emscripten starts with a umask of 0777, which would leave every file the game
  // creates unreadable; a real process inherits 022 from its shell.
  ::umask(022);
  const auto machine = std::make_unique<Machine>();
  truv_page_ready();
  // The page starts a local game at once, which may start before the stored
  // files are in (web_drive.h); every later run waits for them.
  bool first_run = true;
  while (true) {
    while (!truv::page_link::RequestWaiting())
      truv::page_link::WaitForPage();
    const truv::PageRequest request = truv::page_link::TakeRequest();
    if (!truv::IsRunRequest(request)) {
      truv::ServeRequest(machine->drive, request);
      continue;
    }
    if (!(first_run && truv::IsPlainLocalGame(request)))
      truv::WaitForStoredFolder();
    first_run = false;
    PlayRequestedRun(*machine, request);
  }
}
