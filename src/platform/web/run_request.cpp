/*
 * Turns the fields of a run request into a RunRequest. The clock and the command line are copied
 * as they stand and the pause is checked here, while the remaining fields pass through cli::Parse
 * like the arguments of a program. IsPlainLocalGame looks at the raw fields alone, so it can be
 * asked before they have been checked.
 */
#include "platform/web/run_request.h"

#include <charconv>
#include <vector>

#include "cli/options.h"
#include "computer/computer_options.h"

namespace truv {

namespace {

constexpr std::size_t kFirstOption = 3;
constexpr int kLongestPauseMs = 10000;

int ReadPause(const std::string& text) {
  if (text.empty())
    return kComputerKeyPauseMs;
  int pause_ms = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pause_ms);
  // The whole text must be the number: "250" passes, while "250ms", "-1" and "10001" are refused.
  if (error != std::errc() || end != text.data() + text.size() || pause_ms < 0 ||
      pause_ms > kLongestPauseMs)
    throw cli::UsageError("the computer's pause must be 0 to 10000 ms, not '" + text + "'");
  return pause_ms;
}

}  // namespace

bool IsPlainLocalGame(const PageRequest& request) {
  // The clock and the pause do not count here, only the command line and whether options follow.
  return request.Field(1).empty() && request.fields.size() <= kFirstOption;
}

RunRequest ReadRunRequest(const PageRequest& request) {
  RunRequest asked;
  asked.clock = request.Field(0);
  asked.command_line = request.Field(1);
  asked.computer_key_pause_ms = ReadPause(request.Field(2));
  std::vector<std::string> args;
  for (std::size_t i = kFirstOption; i < request.fields.size(); ++i)
    args.push_back(request.fields[i]);
  // The DOS command line as the binaries' last word, so that the options are
  // refused with it as they are there.
  if (!asked.command_line.empty()) {
    // By the usual convention "--" ends the options, so that a command line starting with a dash
    // is not read as one.
    args.push_back("--");
    args.push_back(asked.command_line);
  }
  const cli::Options options =
      cli::Parse(args, {{kComputerOption, kAidsOption, kLevelOption}, {}, true});
  asked.computer = ReadComputerOptions(options);
  asked.aids = ReadAidOptions(options);
  return asked;
}

}  // namespace truv
