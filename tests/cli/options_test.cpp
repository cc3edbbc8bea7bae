/*
 * Checks how command-line words are split into options with values, flags and plain words, and how
 * the shared answers to help, version and wrong usage are given. Parse does the splitting and
 * throws UsageError on a bad option. Read builds on the same rules, writes to the two streams it
 * is handed and returns an exit code only when the program should stop there.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace truv::cli {
namespace {

using Words = std::vector<std::string>;

// The fields are the options that take a value, the flags, and whether the first plain word ends
// the options. The game needs that last one because what follows belongs to its DOS command line.
const OptionSet kGameOptions{{"drive"}, {}, true};
const OptionSet kToolOptions{{"drive"}, {"force"}, false};

struct ParseCase {
  const char* name;
  const OptionSet* set;
  Words args;
  std::map<std::string, std::string> values;
  std::set<std::string> flags;
  Words words;
};

// An option written with an equals sign is cut at the first one, so --drive=d=e gives the value
// d=e. The help and version flags are accepted though neither set lists them.
TEST(ParseOptions, SplitsOptionsFromWords) {
  const ParseCase cases[] = {
      {"no arguments", &kGameOptions, {}, {}, {}, {}},
      {"a value after its option",
       &kGameOptions,
       {"--drive", "d", "C:\\"},
       {{"drive", "d"}},
       {},
       {"C:\\"}},
      {"a value after an equals sign", &kGameOptions, {"--drive=d=e"}, {{"drive", "d=e"}}, {}, {}},
      {"the first word ends the game's options",
       &kGameOptions,
       {"C:\\", "--drive", "d"},
       {},
       {},
       {"C:\\", "--drive", "d"}},
      {"a lone -- ends them and is no word",
       &kGameOptions,
       {"--", "--help", "x"},
       {},
       {},
       {"--help", "x"}},
      {"-- alone is an empty command line", &kGameOptions, {"--"}, {}, {}, {}},
      {"a single dash is a word", &kGameOptions, {"-x"}, {}, {}, {"-x"}},
      {"help and version are taken by every binary",
       &kGameOptions,
       {"--version", "--help"},
       {},
       {"help", "version"},
       {}},
      {"a tool's options stand anywhere",
       &kToolOptions,
       {"new", "--force", "--drive", "d", "x"},
       {{"drive", "d"}},
       {"force"},
       {"new", "x"}},
      {"a tool's -- ends its options", &kToolOptions, {"--", "--force"}, {}, {}, {"--force"}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Options parsed = Parse(c.args, *c.set);
    EXPECT_EQ(parsed.values, c.values);
    EXPECT_EQ(parsed.flags, c.flags);
    EXPECT_EQ(parsed.words, c.words);
  }
}

TEST(ParseOptions, RefusesUnknownOptionsAndMissingValues) {
  const struct {
    Words args;
    const char* why;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},   {{"--bogus=1"}, "unknown option --bogus"},
      {{"--force"}, "unknown option --force"},   {{"--drive"}, "--drive needs a value"},
      {{"--help=yes"}, "unknown option --help"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    try {
      Parse(c.args, kGameOptions);
      // Reached only when Parse returns normally; without it a bad option that was accepted would
      // pass unnoticed.
      ADD_FAILURE() << "not refused";
    } catch (const UsageError& error) {
      EXPECT_EQ(std::string(error.what()), c.why);
    }
  }
}

// The blank line in the text matters: help prints the whole of it, while a refusal prints just the
// lines before the blank one.
const ProgramInfo kProgram{"truv-x", "usage: truv-x DIR\n       truv-x --help\n\nMore text.\n"};

TEST(ReadCommandLine, AnswersHelpAndVersionOnStandardOutput) {
  const struct {
    Words args;
    std::string out;
  } cases[] = {
      {{"--help"}, "usage: truv-x DIR\n       truv-x --help\n\nMore text.\n"},
      {{"--version"}, "truv-x " TRUV_TEST_VERSION "\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    std::ostringstream err;
    // Parsing alone must already recognise the request; Read then answers it and sets the exit
    // code.
    EXPECT_TRUE(AsksHelpOrVersion(Parse(c.args, kToolOptions)));
    const Outcome outcome = Read(kProgram, kToolOptions, c.args, out, err);
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), "");
  }
}

TEST(ReadCommandLine, RefusesWithTheUsageLinesAndExitCodeTwo) {
  std::ostringstream out;
  std::ostringstream err;
  // The unknown option wins although --help follows it: nothing goes to standard output, and the
  // error stream gets the reason, the usage lines and a pointer to --help.
  const Outcome outcome = Read(kProgram, kToolOptions, {"--bogus", "--help"}, out, err);
  EXPECT_EQ(outcome.exit_code, 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(),
            "truv-x: unknown option --bogus\nusage: truv-x DIR\n       truv-x --help\n"
            "Try 'truv-x --help'.\n");
}

TEST(ReadCommandLine, LeavesAnOrdinaryCommandLineToTheBinary) {
  std::ostringstream out;
  std::ostringstream err;
  const Outcome outcome = Read(kProgram, kGameOptions, {"C:\\", "--help"}, out, err);
  // No exit code means that the caller should carry on. Here --help comes after the first word, so
  // it is no longer an option and is joined into the DOS command line.
  EXPECT_FALSE(outcome.exit_code.has_value());
  EXPECT_FALSE(AsksHelpOrVersion(outcome.options));
  EXPECT_EQ(DosCommandLine(outcome.options.words), "C:\\ --help");
  EXPECT_EQ(out.str() + err.str(), "");
}

}  // namespace
}  // namespace truv::cli
