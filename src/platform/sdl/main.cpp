// truv: the game in an SDL window.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "app/run.h"
#include "app/start_up.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/sdl_speaker.h"
#include "platform/sdl/sdl_terminate_watch.h"
#include "platform/sdl/sdl_window.h"

namespace {

constexpr int kCannotStart = 1;

// The arguments joined with single blanks: the DOS command line.
std::string CommandLine(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1)
      line += ' ';
    line += argv[i];
  }
  return line;
}

std::string DriveDirectory() {
  const char* env = std::getenv("TRUV_DRIVE");
  return env && *env ? env : ".";
}

}  // namespace

int main(int argc, char** argv) {
  try {
    truv::SdlSession session;
    const truv::SdlTerminateWatch terminate_watch;
    truv::Display display;
    truv::SdlWindow window(display);
    truv::SdlSpeaker speaker;
    truv::SdlKeyboard keyboard(window, speaker);
    truv::SystemClock clock;
    const truv::DosDrive drive(DriveDirectory());
    truv::Platform platform{display, keyboard, speaker, clock, drive};
    truv::Run run(platform, CommandLine(argc, argv));
    const truv::RunEnd end = truv::PlayRun(run);
    if (!end.message().empty())
      std::cerr << end.message() << '\n';
    return end.exit_code();
  } catch (const std::exception& error) {
    std::cerr << "truv: " << error.what() << '\n';
    return kCannotStart;
  }
}
