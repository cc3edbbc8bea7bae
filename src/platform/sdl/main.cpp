// truv: the game in an SDL window.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "aids/aid_options.h"
#include "aids/table_keyboards.h"
#include "aids/table_options_help.h"
#include "app/error_hint.h"
#include "app/run.h"
#include "app/start_up.h"
#include "cli/options.h"
#include "computer/computer_keyboard.h"
#include "computer/computer_options.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/sdl_speaker.h"
#include "platform/sdl/sdl_terminate_watch.h"
#include "platform/sdl/sdl_window.h"
#include "screen/decoded_pictures.h"

namespace {

constexpr int kCannotStart = 1;

constexpr char kHelpStart[] =
    R"(usage: truv [--help] [--version] [--computer SEATS] [--aids LIST] [--level L]
            [--] [DOS COMMAND LINE ...]

TRUV REVERSI V1.0, Reversi for two, three or four players, in a window.

With no command line it is a game at this PC (LocalMode). Any other command line
takes one turn of a mail game (MailMode); its text, upper-cased, is also the folder
the pictures are read from, as on DOS, such as 'C:\'. Options of our own come
first; "--" ends them, and whatever follows it is the DOS command line as it is.

The game directory (the DOS drive) is the TRUV_DRIVE folder, else the current
directory; a game at this PC reads its pictures from the current directory.
truv-art DIR draws the pictures into DIR.

Keys: the arrows move the cursor and Enter places a counter; Esc at the board asks
whether to pass; Esc at any question ends the run, and so does closing the window.
Alt+Enter toggles full screen.

)";

constexpr char kHelpEnd[] = R"(
Exit codes: 0 every orderly end, 1 a file error, 2 a bad command line.
)";

const std::string kHelp = kHelpStart +
                          truv::TableOptionsHelp("its cursor travelling at a pace you can follow") +
                          kHelpEnd;
const truv::cli::ProgramInfo kProgram{"truv", kHelp};
const truv::cli::OptionSet kOptions{
    {truv::kComputerOption, truv::kAidsOption, truv::kLevelOption}, {}, true};

// Messages go out through stdio: the standard C++ streams would set up the
// library's locales at start-up, half a megabyte touched for text that a normal
// run never writes.
void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

int Refuse(std::string_view why) {
  Write(stderr, truv::cli::RefusalText(kProgram, why));
  return truv::cli::kExitUsage;
}

// The options to run with, or the exit code when the command line was answered or refused.
truv::cli::Outcome ReadCommandLine(const std::vector<std::string>& args) {
  truv::cli::Outcome read;
  try {
    read.options = truv::cli::Parse(args, kOptions);
  } catch (const truv::cli::UsageError& refused) {
    read.exit_code = Refuse(refused.what());
    return read;
  }
  if (const std::optional<std::string> answer =
          truv::cli::HelpOrVersionText(kProgram, read.options)) {
    Write(stdout, *answer);
    read.exit_code = 0;
  }
  return read;
}

// The TRUV_DRIVE folder when it does not exist.
std::optional<std::string> MissingDrive() {
  const char* env = std::getenv("TRUV_DRIVE");
  std::error_code error;
  if (env && *env && !std::filesystem::is_directory(env, error))
    return std::string(env);
  return std::nullopt;
}

std::string DriveDirectory() {
  const char* env = std::getenv("TRUV_DRIVE");
  return env && *env ? env : ".";
}

}  // namespace

int main(int argc, char** argv) {
  const truv::cli::Outcome read = ReadCommandLine(truv::cli::Arguments(argc, argv));
  if (read.exit_code)
    return *read.exit_code;
  std::optional<truv::ComputerSeats> seats;
  std::optional<truv::AidChoice> aids;
  try {
    seats = truv::ReadComputerOptions(read.options);
    aids = truv::ReadAidOptions(read.options);
  } catch (const truv::cli::UsageError& refused) {
    return Refuse(refused.what());
  }
  try {
    truv::SdlSession session;
    std::optional<truv::SdlTerminateWatch> terminate_watch;
    terminate_watch.emplace();
    truv::Display display;
    truv::SdlWindow window(display);
    truv::SdlSpeaker speaker;
    truv::SdlKeyboard keyboard(window, speaker);
    truv::SystemClock clock;
    const truv::DosDrive drive(DriveDirectory());
    // The computer's keys come one at a time with the window shown between them.
    truv::TableKeyboards table(keyboard, seats, aids, [&window] {
      window.PresentIfStale();
      SDL_Delay(static_cast<Uint32>(truv::kComputerKeyPauseMs));
    });
    truv::Platform platform{display, table.typing(), speaker, clock, drive};
    truv::Run run(platform, truv::cli::DosCommandLine(read.options.words));
    // Pictures come at a person's pace here: decoding one again takes a fraction
    // of a millisecond, keeping them all a third of a megabyte.
    run.screen.decoded_pictures = std::make_shared<truv::DecodedPictures>(0);
    table.Watch(run);
    const truv::RunEnd end = truv::PlayRun(run);
    if (end.message().empty())
      return end.exit_code();
    const std::optional<std::string> hint = truv::ErrorHint(end.message(), MissingDrive());
    Write(stderr, end.message() + '\n');
    if (hint)
      Write(stderr, "truv: " + *hint + '\n');
    // While the box waits for the player, SIGTERM ends the program as usual.
    terminate_watch.reset();
    window.ShowError(end.message() + (hint ? "\n\n" + *hint : ""));
    return end.exit_code();
  } catch (const std::exception& error) {
    Write(stderr, std::string("truv: ") + error.what() + '\n');
    return kCannotStart;
  }
}
