/*
 * Sorts the arguments of a binary into flags, values and words, and settles the cases in which the
 * binary has nothing more to do. Read ties the steps together: a UsageError from Parse becomes a
 * refusal on err, and otherwise a request for help or version is answered on out. The caller goes
 * by exit_code: when it is set the run is over, when it is empty the options are there to be used.
 */
#include "cli/options.h"

namespace truv::cli {

namespace {

// A single dash, as in "-x", makes no option: such an argument is a word.
bool IsOption(const std::string& arg) {
  return arg.size() > 2 && arg.compare(0, 2, "--") == 0;
}

// The usage lines: the help text up to its first empty line.
std::string_view UsageLines(std::string_view help) {
  const std::size_t end = help.find("\n\n");
  // The + 1 keeps the line break of the last usage line, so that the "Try" line of the refusal
  // starts on a line of its own.
  return help.substr(0, end == std::string_view::npos ? help.size() : end + 1);
}

}  // namespace

std::optional<std::string> Options::Value(const std::string& name) const {
  const auto found = values.find(name);
  if (found == values.end())
    return std::nullopt;
  return found->second;
}

Options Parse(const std::vector<std::string>& args, const OptionSet& set) {
  Options parsed;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Just the first "--" is dropped; a second one comes after the end of the options and is kept
    // as a word.
    if (!options_ended && arg == "--") {
      options_ended = true;
      continue;
    }
    if (options_ended || !IsOption(arg)) {
      parsed.words.push_back(arg);
      // With options_first, "GAME --help" gives two words and no flag, since the first word closes
      // the options for the rest of the loop.
      options_ended = options_ended || set.options_first;
      continue;
    }
    const std::size_t equals = arg.find('=');
    // In "--level=3" the equals sign is at 7, so 5 characters from 2 on give "level"; without one
    // the name runs to the end.
    const std::string name =
        arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    const bool bare = set.bare.count(name) > 0 || name == "help" || name == "version";
    // A bare option with a value attached, such as "--help=x", falls through this test and ends as
    // an unknown option unless its name is among the valued ones.
    if (bare && equals == std::string::npos) {
      parsed.flags.insert(name);
    } else if (set.valued.count(name) > 0) {
      if (equals != std::string::npos) {
        // "--name=" gives an empty value rather than an error, and a repeated option keeps its
        // last value.
        parsed.values[name] = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        // The next argument is taken whatever it looks like, even if it starts with "--", and the
        // loop then steps over it.
        parsed.values[name] = args[++i];
      } else {
        throw UsageError("--" + name + " needs a value");
      }
    } else {
      throw UsageError("unknown option " + arg.substr(0, equals));
    }
  }
  return parsed;
}

bool AsksHelpOrVersion(const Options& options) {
  return options.Flag("help") || options.Flag("version");
}

std::optional<std::string> HelpOrVersionText(const ProgramInfo& program, const Options& options) {
  // Help goes before version when both were asked for.
  if (options.Flag("help"))
    return std::string(program.help);
  if (options.Flag("version"))
    return std::string(program.name) + ' ' + TRUV_VERSION + '\n';
  return std::nullopt;
}

std::optional<int> AnswerHelpOrVersion(const ProgramInfo& program, const Options& options,
                                       std::ostream& out) {
  const std::optional<std::string> answer = HelpOrVersionText(program, options);
  if (!answer)
    return std::nullopt;
  out << *answer;
  return 0;
}

std::string RefusalText(const ProgramInfo& program, std::string_view why) {
  return std::string(program.name) + ": " + std::string(why) + '\n' +
         std::string(UsageLines(program.help)) + "Try '" + std::string(program.name) +
         " --help'.\n";
}

int RefuseCommandLine(const ProgramInfo& program, std::string_view why, std::ostream& err) {
  err << RefusalText(program, why);
  return kExitUsage;
}

Outcome Read(const ProgramInfo& program, const OptionSet& set, const std::vector<std::string>& args,
             std::ostream& out, std::ostream& err) {
  Outcome outcome;
  try {
    outcome.options = Parse(args, set);
  } catch (const UsageError& error) {
    outcome.exit_code = RefuseCommandLine(program, error.what(), err);
    return outcome;
  }
  outcome.exit_code = AnswerHelpOrVersion(program, outcome.options, out);
  return outcome;
}

Outcome ReadOneWord(const ProgramInfo& program, std::string_view word_name,
                    const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Outcome outcome = Read(program, {}, args, out, err);
  // A set exit_code means that Read has already answered or refused, so the count of words no
  // longer matters and a second message is avoided.
  if (!outcome.exit_code && outcome.options.words.size() != 1) {
    outcome.exit_code = RefuseCommandLine(program, "give one " + std::string(word_name), err);
  }
  return outcome;
}

std::vector<std::string> Arguments(int argc, char** argv) {
  // Needs argc to be at least 1; with exactly 1 the list is empty.
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::string DosCommandLine(const std::vector<std::string>& words) {
  std::string line;
  for (std::size_t i = 0; i < words.size(); ++i)
    line += (i > 0 ? " " : "") + words[i];
  return line;
}

}  // namespace truv::cli
