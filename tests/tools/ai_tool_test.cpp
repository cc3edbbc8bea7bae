/*
 * Runs the truv-ai command in process through AiMain, with string streams in place of the two
 * outputs, and compares exit code, output and error text. The tables hold one command line per
 * case: refused ones must leave the output empty and put the reason before the usage, accepted
 * ones must print exactly the given answer.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/ai/ai_main.h"

namespace truv {
namespace {

struct AiResult {
  // No expected code is -1, so a result that was never filled in cannot pass.
  int exit_code = -1;
  std::string out;
  std::string err;
};

AiResult Ai(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = tools::AiMain(args, out, err);
  return {code, out.str(), err.str()};
}

constexpr char kUsage[] =
    "usage: truv-ai COMMAND [OPTIONS] [ARGUMENTS...]\nTry 'truv-ai --help'.\n";
// Eight rows of eight cells, parted by slashes, with a dot for an empty cell. Counter 1 stands at
// 1,1 and counter 2 at 1,2, so player 1 can only set at 1,3, which closes the 2 in between; the
// tool prints that as "1 3".
constexpr char kTwoCounters[] =
    "12....../......../......../......../......../......../......../........";

TEST(AiTool, AnswersHelpAndVersionAsEveryBinary) {
  const AiResult help = Ai({"perft", "--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.out.rfind("usage: truv-ai COMMAND", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("[--opening-plies K]"), std::string::npos) << "the option it takes";
  EXPECT_EQ(help.err, "");
  const AiResult version = Ai({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "truv-ai " TRUV_TEST_VERSION "\n");
}

TEST(AiTool, RefusesABadCommandLineWithItsUsageAndExitCodeTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {{"--bogus", "perft", "1"}, "unknown option --bogus"},
      {{"perft", "1", "--players"}, "--players needs a value"},
      {{"--help=yes"}, "unknown option --help"},
      {{}, "no command given"},
      {{"castle"}, "unknown command 'castle'"},
      {{"--", "--help"}, "unknown command '--help'"},
      {{"perft", "x"}, "DEPTH must be a number from 0 to 20, not 'x'"},
      {{"perft", "1", "--players", "5"}, "--players must be a number from 2 to 4, not '5'"},
      {{"move", "--players", "2", "--to-move", "1"}, "usage: truv-ai move --players N"},
      {{"move", "--players", "2", "--to-move", "1", "--board", "1/2"}, "--board must be"},
      {{"match", "--players", "2", "--games", "1", "3"}, "match needs one LEVEL per seat: 2"},
      {{"match", "--players", "2", "--games", "1", "3", "9"}, "LEVEL must be 1 to 5 or greedy"},
      {{"match", "--games", "1", "--openings-plies", "2", "1", "1"},
       "unknown option --openings-plies"},
  };
  for (const Case& c : cases) {
    const AiResult result = Ai(c.args);
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out, "");
    // Searching backwards from position 0 finds the reason only at the very start of the text.
    EXPECT_EQ(result.err.rfind("truv-ai: " + c.reason, 0), 0u) << result.err;
    EXPECT_NE(result.err.find(kUsage), std::string::npos) << result.err;
  }
}

TEST(AiTool, RunsItsCommandsWithOptionsBeforeOrAfterTheWordsUntilADoubleDash) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // From the two-player start, the positions grow to 56 after three moves and 244 after four. In
  // the pass case the only 1 sits in the corner 1,1, where no line of 2s can enclose it, so player
  // 2 has no move.
  const std::vector<Case> cases = {
      {{"perft", "3"}, "56\n"},
      {{"--players=2", "perft", "--", "4"}, "244\n"},
      {{"move", "--players", "2", "--to-move", "1", "--board", kTwoCounters}, "1 3\n"},
      {{"move", "--players", "2", "--to-move", "2", "--board",
        "12222222/......../......../......../......../......../......../........"},
       "pass\n"},
  };
  for (const Case& c : cases) {
    const AiResult result = Ai(c.args);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, c.out) << c.args[0];
  }
}

}  // namespace
}  // namespace truv
