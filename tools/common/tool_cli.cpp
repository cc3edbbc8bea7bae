/*
 * Gives the command-line tools their common frame: surroundings, argument parsing, the drive
 * directory and the reporting of failures. Failures travel as exceptions: Refuse and UsageError
 * throw a ToolError that carries its exit code, and ReportFailure turns the caught exception into
 * a message and the code to return. Errors of the game's own code arrive as RunEnd instead and
 * pass through FolderFileError, which puts the folder in front.
 */
#include "tools/common/tool_cli.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/run_end.h"

namespace truv::tools {

void Refuse(const std::string& message) {
  throw ToolError(kExitRefused, message);
}

void UsageError(const std::string& message) {
  throw ToolError(kExitUsage, message);
}

ToolEnv EnvironmentOfProcess() {
  ToolEnv env;
  // A variable that is set but empty counts as not set, so DriveDir goes on to the current
  // directory.
  if (const char* drive = std::getenv("TRUV_DRIVE"); drive != nullptr && *drive != '\0')
    env.truv_drive = drive;
  // A current folder whose name cannot be had is still the folder "." names.
  std::error_code error;
  env.current_dir = std::filesystem::current_path(error);
  if (error)
    env.current_dir = ".";
  return env;
}

ParsedArgs ParseArgs(const std::vector<std::string>& args, const std::set<std::string>& valued,
                     const std::set<std::string>& bare) {
  try {
    // The parser's own exception becomes a ToolError here, which gives it exit code 2 and the
    // --help hint in ReportFailure.
    return cli::Parse(args, {valued, bare, false});
  } catch (const cli::UsageError& error) {
    UsageError(error.what());
  }
}

bool AnsweredHelpOrVersion(std::string_view tool, std::string_view help, const ParsedArgs& args,
                           std::ostream& out) {
  return cli::AnswerHelpOrVersion({tool, help}, args, out).has_value();
}

std::filesystem::path DriveDir(const ParsedArgs& args, const ToolEnv& env) {
  std::filesystem::path drive = env.current_dir;
  if (const auto given = args.Value("drive"))
    drive = *given;
  else if (env.truv_drive)
    drive = *env.truv_drive;
  // A relative drive is joined to the directory in env, not to that of the process: "a" with
  // current_dir "/games" gives "/games/a".
  return drive.is_absolute() ? drive : env.current_dir / drive;
}

namespace {

// The game reports "truv: \PATH: reason"; the tool names itself and the drive.
std::string FileErrorText(std::string_view tool, const std::filesystem::path& drive,
                          const std::string& game_message) {
  std::string text = std::string(tool) + ": " + FolderFileError(drive, game_message);
  // The ending has 14 characters; the size test must come first, since the subtraction would wrap
  // around on a shorter text.
  if (text.size() >= 14 && text.compare(text.size() - 14, 14, "path not found") == 0) {
    text += "\n" + std::string(tool) +
            ": (a game directory has a TRUV folder; truv-art DIR makes one with the pictures)";
  }
  return text;
}

}  // namespace

std::string FolderFileError(const std::filesystem::path& folder, const std::string& game_message) {
  constexpr std::string_view kGamePrefix = "truv: ";
  std::string detail = game_message;
  // rfind from position 0 matches only at the very start; a message without the prefix is kept
  // whole.
  if (detail.rfind(kGamePrefix, 0) == 0)
    detail.erase(0, kGamePrefix.size());
  return folder.string() + ": " + detail;
}

NoticeSink FolderNotices(std::string_view tool, const std::filesystem::path& folder) {
  // The sink keeps its own copies, because it may be called after the caller's string_view has
  // lost its text.
  return [tool = std::string(tool), folder](const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", tool.c_str(), FolderFileError(folder, line).c_str());
  };
}

int ReportFailure(std::string_view tool, const std::filesystem::path& drive, std::ostream& err,
                  const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const ToolError& error) {
    err << tool << ": " << error.what() << "\n";
    if (error.exit_code() == kExitUsage)
      err << "Try '" << tool << " --help'.\n";
    return error.exit_code();
  } catch (const RunEnd& end) {
    if (!end.message().empty())
      err << FileErrorText(tool, drive, end.message()) << "\n";
    // Every nonzero code of the game becomes 1, which leaves 2 to mean a wrong command line.
    return end.exit_code() == 0 ? kExitOk : kExitRefused;
  } catch (const std::exception& error) {
    err << tool << ": " << error.what() << "\n";
    return kExitRefused;
  }
}

}  // namespace truv::tools
