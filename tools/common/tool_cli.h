#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "platform/files.h"
#include "platform/run_end.h"

namespace truv::tools {

// Exit codes of every tool.
constexpr int kExitOk = 0;
constexpr int kExitRefused = 1;  // a value, a file or a record is not as it must be
constexpr int kExitUsage = 2;    // the command line itself is wrong

// Ends a command with a message for standard error and an exit code.
class ToolError : public std::runtime_error {
 public:
  ToolError(int exit_code, const std::string& message)
      : std::runtime_error(message), exit_code_(exit_code) {}
  int exit_code() const { return exit_code_; }

 private:
  int exit_code_;
};

[[noreturn]] void Refuse(const std::string& message);
[[noreturn]] void UsageError(const std::string& message);

// What a tool takes from its surroundings, passed in so that tests can set it.
struct ToolEnv {
  std::optional<std::string> truv_drive;  // the TRUV_DRIVE variable, when set
  std::filesystem::path current_dir;
};
ToolEnv EnvironmentOfProcess();

// A command line split into options and words. Options are "--name VALUE",
// "--name=VALUE" or a bare "--flag"; "--" ends them. --help and --version are
// taken by every tool.
using ParsedArgs = cli::Options;
// Options with a value and bare flags are named without their "--"; any other
// option is a usage error. Options may stand anywhere before "--".
ParsedArgs ParseArgs(const std::vector<std::string>& args, const std::set<std::string>& valued,
                     const std::set<std::string>& bare);
// Prints the help or the version when asked for; true when it did.
bool AnsweredHelpOrVersion(std::string_view tool, std::string_view help, const ParsedArgs& args,
                           std::ostream& out);

// The drive directory as the game finds it: --drive, else TRUV_DRIVE, else the
// current directory.
std::filesystem::path DriveDir(const ParsedArgs& args, const ToolEnv& env);

// Runs a command, turning every way it can fail into a message and an exit code.
// File errors of the game's libraries name the drive they happened on.
template <typename Command>
int RunCommand(std::string_view tool, const std::filesystem::path& drive, std::ostream& err,
               Command command);
int ReportFailure(std::string_view tool, const std::filesystem::path& drive, std::ostream& err,
                  const std::exception_ptr& failure);

// The report of a file error of the game's libraries, naming the folder it happened in.
std::string FolderFileError(const std::filesystem::path& folder, const std::string& game_message);

// Notices of the files of one folder (a write that took place, but whose folder
// could not be flushed) for standard error, naming the tool and the folder.
NoticeSink FolderNotices(std::string_view tool, const std::filesystem::path& folder);

// Runs an action on the files of one folder; a file error it ends with becomes a
// refusal that names that folder.
template <typename Action>
decltype(auto) InFolder(const std::filesystem::path& folder, Action action);

template <typename Command>
int RunCommand(std::string_view tool, const std::filesystem::path& drive, std::ostream& err,
               Command command) {
  try {
    return command();
  } catch (...) {
    return ReportFailure(tool, drive, err, std::current_exception());
  }
}

template <typename Action>
decltype(auto) InFolder(const std::filesystem::path& folder, Action action) {
  try {
    return action();
  } catch (const RunEnd& end) {
    if (end.message().empty())
      throw;
    throw ToolError(kExitRefused, FolderFileError(folder, end.message()));
  }
}

}  // namespace truv::tools
