#pragma once

// The command lines of every binary: options of our own start with "--", and
// every binary answers --help and --version and refuses an option it does not know.

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace truv::cli {

constexpr int kExitUsage = 2;

// What one binary takes. Options are named without their "--".
struct OptionSet {
  std::set<std::string> valued;  // "--name VALUE" or "--name=VALUE"
  std::set<std::string> bare;    // "--name"; "help" and "version" are always taken
  // The game's binaries: the first word that is not an option ends the options,
  // because what follows is the DOS command line, kept as it is. Otherwise
  // options may stand anywhere before "--".
  bool options_first = false;
};

struct Options {
  std::map<std::string, std::string> values;
  std::set<std::string> flags;
  std::vector<std::string> words;

  std::optional<std::string> Value(const std::string& name) const;
  bool Flag(const std::string& name) const { return flags.count(name) > 0; }
};

// An unknown option, or one without its value.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A lone "--" ends the options; it is not a word.
Options Parse(const std::vector<std::string>& args, const OptionSet& set);

// What --help and --version print, for one binary.
struct ProgramInfo {
  std::string_view name;  // "truv-art"
  std::string_view help;  // starts with the usage lines
};

// Whether the options ask for --help or --version.
bool AsksHelpOrVersion(const Options& options);
// The answer to --help (the help text) or --version ("NAME VERSION"); nothing
// when neither was asked for.
std::optional<std::string> HelpOrVersionText(const ProgramInfo& program, const Options& options);
// Writes that answer on out and returns exit code 0; nothing when there is none.
std::optional<int> AnswerHelpOrVersion(const ProgramInfo& program, const Options& options,
                                       std::ostream& out);

// "NAME: WHY", the usage lines of the help and where to read more.
std::string RefusalText(const ProgramInfo& program, std::string_view why);
// Writes that refusal on err and returns the exit code of a bad command line.
int RefuseCommandLine(const ProgramInfo& program, std::string_view why, std::ostream& err);

// Parses, answers --help and --version, refuses a bad command line: an exit
// code when the binary is done, else the options to run with.
struct Outcome {
  std::optional<int> exit_code;
  Options options;
};
Outcome Read(const ProgramInfo& program, const OptionSet& set, const std::vector<std::string>& args,
             std::ostream& out, std::ostream& err);

// As Read, for a binary that takes one word and no options of its own; the word
// is named in the refusal of any other count.
Outcome ReadOneWord(const ProgramInfo& program, std::string_view word_name,
                    const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The arguments after the program's name.
std::vector<std::string> Arguments(int argc, char** argv);
// The words joined with single blanks: the DOS command line of the game's binaries.
std::string DosCommandLine(const std::vector<std::string>& words);

}  // namespace truv::cli
