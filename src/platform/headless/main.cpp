// truv-headless: the game on a memory screen, driven by a key script.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/run.h"
#include "app/start_up.h"
#include "platform/files.h"
#include "platform/headless/recorders.h"
#include "platform/headless/script_keyboard.h"

namespace {

constexpr int kBadArgument = 2;

struct Options {
  std::string drive;
  std::string keys;
  std::string clock;
  std::string screenshot;
  std::string text_log;
  std::string sound_log;
  std::string command_line;
};

int Usage(const std::string& why) {
  std::cerr << "truv-headless: " << why << "\n"
            << "usage: truv-headless [--drive DIR] [--keys SCRIPT | --keys-file FILE]"
               " [--clock \"YYYY-MM-DD HH:MM:SS\"]\n"
               "                     [--screenshot FILE.png] [--text-log FILE]"
               " [--sound-log FILE] [--] [DOS COMMAND LINE ...]\n";
  return kBadArgument;
}

// A folder opens as a stream that reads as empty: it is no key script.
bool ReadWholeFile(const std::string& path, std::string* text) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
    return false;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  std::ostringstream contents;
  contents << in.rdbuf();
  *text = contents.str();
  return true;
}

// Returns 0 when the options are good, else the exit code for a bad argument.
int ParseOptions(int argc, char** argv, Options* options) {
  bool keys_given = false;
  std::vector<std::string> words;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg.rfind("--", 0) != 0)
      break;
    if (i + 1 >= argc)
      return Usage(arg + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--drive") {
      options->drive = value;
    } else if (arg == "--keys" || arg == "--keys-file") {
      if (keys_given)
        return Usage("give --keys or --keys-file once");
      keys_given = true;
      if (arg == "--keys") {
        options->keys = value;
      } else if (!ReadWholeFile(value, &options->keys)) {
        return Usage("cannot read the key file " + value);
      }
    } else if (arg == "--clock") {
      options->clock = value;
    } else if (arg == "--screenshot") {
      options->screenshot = value;
    } else if (arg == "--text-log") {
      options->text_log = value;
    } else if (arg == "--sound-log") {
      options->sound_log = value;
    } else {
      return Usage("unknown option " + arg);
    }
  }
  for (; i < argc; ++i) {
    if (!options->command_line.empty())
      options->command_line += ' ';
    options->command_line += argv[i];
  }
  return 0;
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
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : lines)
    out << line << '\n';
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const int bad = ParseOptions(argc, argv, &options))
    return bad;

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

  truv::Display display;
  truv::TextLog text_log;
  text_log.Attach(display);
  truv::ScriptKeyboard keyboard(std::move(*keys));
  WatchTerminate(keyboard);
  truv::LogSpeaker speaker;
  truv::FixedClock fixed(when);
  truv::SystemClock system_clock;
  truv::DosDrive drive(options.drive);
  truv::Platform platform{display, keyboard, speaker,
                          fixed_clock ? static_cast<truv::Clock&>(fixed) : system_clock, drive};
  truv::Run run(platform, options.command_line);
  const truv::RunEnd end = truv::PlayRun(run);
  if (!end.message().empty())
    std::cerr << end.message() << '\n';

  int exit_code = end.exit_code();
  auto report = [&](bool ok, const std::string& path) {
    if (!ok) {
      std::cerr << "truv-headless: cannot write " << path << '\n';
      if (exit_code == 0)
        exit_code = kBadArgument;
    }
  };
  if (!options.screenshot.empty()) {
    report(truv::WriteScreenshot(display, options.screenshot), options.screenshot);
  }
  if (!options.text_log.empty()) {
    report(WriteLines(options.text_log, text_log.lines()), options.text_log);
  }
  if (!options.sound_log.empty()) {
    report(WriteLines(options.sound_log, speaker.tunes()), options.sound_log);
  }
  return exit_code;
}
