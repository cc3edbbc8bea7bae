// truv-headless: the game on a memory screen, driven by a key script.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "aids/aid_options.h"
#include "aids/table_keyboards.h"
#include "aids/table_options_help.h"
#include "app/run.h"
#include "app/start_up.h"
#include "cli/options.h"
#include "computer/computer_options.h"
#include "platform/files.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/prefaulted.h"
#include "platform/regular_file.h"
#include "screen/decoded_pictures.h"

namespace {

constexpr int kBadArgument = 2;

constexpr char kHelpStart[] =
    R"(usage: truv-headless [--drive DIR] [--keys SCRIPT | --keys-file FILE] [--clock "YYYY-MM-DD HH:MM:SS"]
                     [--screenshot FILE.png] [--text-log FILE] [--sound-log FILE]
                     [--computer SEATS] [--aids LIST] [--level L] [--] [DOS COMMAND LINE ...]

The game on a memory screen instead of a window, typed by a key script. An empty
command line is a game at one PC, any other a mail turn, as for truv; the first
word that is no option, or "--", starts it.

  --drive DIR        the game directory (the DOS drive); else TRUV_DRIVE, else here
  --keys SCRIPT      the keys: Enter Esc Space Bksp Tab Up Down Left Right Home End
                     PgUp PgDn Ins Del F1 to F10, "text in quotes", or one character;
                     each is typed once the game has looked for a key and found none
  --keys-file FILE   the key script from a file
  --clock TIME       a fixed date and time ("YYYY-MM-DD HH:MM:SS") for the whole run
  --screenshot FILE  the screen at the end, as a 640 x 350 PNG
  --text-log FILE    every text written on the screen: ROW COL COLOUR TEXT
  --sound-log FILE   every tune handed to the speaker
)";

constexpr char kHelpEnd[] = R"(
Exit codes: 0 every orderly end, 1 a file error, 2 a bad argument, 3 the key
script ran out while the game waited for a key.
)";

// Made when a run first needs it: most runs refuse nothing and answer no --help.
const truv::cli::ProgramInfo& Program() {
  static const std::string help = kHelpStart + truv::TableOptionsHelp("") + kHelpEnd;
  static const truv::cli::ProgramInfo program{"truv-headless", help};
  return program;
}

struct Options {
  std::string drive;
  std::string keys;
  std::string clock;
  std::string screenshot;
  std::string text_log;
  std::string sound_log;
  std::string command_line;
  std::optional<truv::ComputerSeats> computer;
  std::optional<truv::AidChoice> aids;
};

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File OpenFile(const std::string& path, const char* mode) {
  return File(std::fopen(path.c_str(), mode), &std::fclose);
}

// Messages and files go through stdio: the standard C++ streams would set up
// the library's locales at start-up, for a run of a few milliseconds.
void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

int Usage(const std::string& why) {
  Write(stderr, truv::cli::RefusalText(Program(), why));
  return truv::cli::kExitUsage;
}

// A folder opens as a file that reads as empty: it is no key script. Read
// straight into the text, without stdio's buffer in between.
bool ReadWholeFile(const std::string& path, std::string* text) {
  const truv::Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || S_ISDIR(info.st_mode))
    return false;
  // A byte more than the length, so that the second read finds the end.
  const std::size_t room = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 4096;
  text->clear();
  for (;;) {
    const std::size_t start = text->size();
    text->resize(start + room);
    const ssize_t got = ::read(file.get(), text->data() + start, room);
    text->resize(start + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    if (got <= 0)
      return got == 0;
  }
}

// Returns nothing when the run is to go ahead, else the exit code to end with.
std::optional<int> ParseOptions(int argc, char** argv, Options* options) {
  const truv::cli::OptionSet set{
      {"drive", "keys", "keys-file", "clock", "screenshot", "text-log", "sound-log",
       truv::kComputerOption, truv::kAidsOption, truv::kLevelOption},
      {},
      true};
  truv::cli::Options given;
  try {
    given = truv::cli::Parse(truv::cli::Arguments(argc, argv), set);
  } catch (const truv::cli::UsageError& refused) {
    return Usage(refused.what());
  }
  if (truv::cli::AsksHelpOrVersion(given)) {
    Write(stdout, *truv::cli::HelpOrVersionText(Program(), given));
    return 0;
  }
  const auto keys = given.Value("keys");
  const auto keys_file = given.Value("keys-file");
  if (keys && keys_file)
    return Usage("give --keys or --keys-file, not both");
  if (keys)
    options->keys = *keys;
  if (keys_file && !ReadWholeFile(*keys_file, &options->keys))
    return Usage("cannot read the key file " + *keys_file);
  options->drive = given.Value("drive").value_or("");
  options->clock = given.Value("clock").value_or("");
  options->screenshot = given.Value("screenshot").value_or("");
  options->text_log = given.Value("text-log").value_or("");
  options->sound_log = given.Value("sound-log").value_or("");
  options->command_line = truv::cli::DosCommandLine(given.words);
  try {
    options->computer = truv::ReadComputerOptions(given);
    options->aids = truv::ReadAidOptions(given);
  } catch (const truv::cli::UsageError& refused) {
    return Usage(refused.what());
  }
  return std::nullopt;
}

volatile std::sig_atomic_t terminate_requested = 0;

// SIGTERM is Esc at the next wait for a key, as a closed window is in truv.
void WatchTerminate(truv::ScriptKeyboard& keyboard) {
  struct sigaction action {};
  action.sa_handler = [](int) { terminate_requested = 1; };
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  keyboard.CloseWhenRaised(&terminate_requested);
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  File out = OpenFile(path, "wb");
  if (!out)
    return false;
  bool written = true;
  for (const std::string& line : lines)
    written = written && std::fwrite(line.data(), 1, line.size(), out.get()) == line.size() &&
              std::fputc('\n', out.get()) != EOF;
  return std::fclose(out.release()) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const std::optional<int> done = ParseOptions(argc, argv, &options))
    return *done;

  std::string error;
  auto keys = truv::ParseKeyScript(options.keys, &error);
  if (!keys)
    return Usage(error);
  truv::DateTime when;
  const bool fixed_clock = !options.clock.empty();
  if (fixed_clock && !truv::ParseDateTime(options.clock, &when)) {
    return Usage("--clock wants \"YYYY-MM-DD HH:MM:SS\"");
  }
  if (options.drive.empty()) {
    const char* env = std::getenv("TRUV_DRIVE");
    options.drive = env && *env ? env : ".";
  }

  // Both display pages are written whole at the first screen: mapped at once,
  // they spare a page fault for every 4 KiB. Static, as the run's memory goes
  // with the process, so that a leak checker still sees what the machine holds.
  // Without --sound-log nobody reads the tunes: the speaker keeps none.
  static truv::HeadlessMachine& machine =
      truv::MakePrefaulted<truv::HeadlessMachine>(truv::HeadlessSetup{
          options.drive, std::filesystem::current_path(),
          fixed_clock ? std::optional(when) : std::nullopt, !options.sound_log.empty()});
  // Without --text-log nobody reads the texts: the display keeps no log of them.
  if (options.text_log.empty())
    machine.display.set_text_observer(nullptr);
  WatchTerminate(machine.keyboard);
  machine.keyboard.Load(std::move(*keys));
  // The computer at the table types between the script's keys, without a pause.
  truv::TableKeyboards table(machine.keyboard, options.computer, options.aids, [] {});
  truv::Platform platform = machine.TypedBy(table.typing());
  truv::Run run(platform, options.command_line);
  // One run shows a picture at most a few times: keeping what it decoded would
  // cost more memory to fill than decoding it again does.
  run.screen.decoded_pictures = std::make_shared<truv::DecodedPictures>(0);
  table.Watch(run);
  const truv::RunEnd end = truv::PlayRun(run);
  if (!end.message().empty())
    Write(stderr, end.message() + '\n');

  int exit_code = end.exit_code();
  auto report = [&](bool ok, const std::string& path) {
    if (!ok) {
      Write(stderr, "truv-headless: cannot write " + path + '\n');
      if (exit_code == 0)
        exit_code = kBadArgument;
    }
  };
  if (!options.screenshot.empty()) {
    report(truv::WriteScreenshot(machine.display, options.screenshot), options.screenshot);
  }
  if (!options.text_log.empty()) {
    report(WriteLines(options.text_log, machine.text_log.lines()), options.text_log);
  }
  if (!options.sound_log.empty()) {
    report(WriteLines(options.sound_log, machine.speaker.tunes()), options.sound_log);
  }
  // The run's memory goes with the process: freeing it piece by piece (the
  // pages, the pictures) would only cost time.
  std::exit(exit_code);
}
