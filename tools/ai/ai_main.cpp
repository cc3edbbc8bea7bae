/*
 * Turns a command line into one of three jobs: counting positions, choosing a move for a given
 * board, or playing a match between levels. AiMain parses the arguments, answers help or version
 * requests and passes the rest to Dispatch, which picks the command by the first word. Each
 * command checks its words and options before it starts the engine, and writes its result to the
 * given stream. Bad input goes through UsageError and comes out as a ToolError, which AiMain turns
 * into the refusal and its exit code.
 */
#include "tools/ai/ai_main.h"

#include <charconv>
#include <iomanip>

#include "engine/board_text.h"
#include "engine/levels.h"
#include "engine/perft.h"
#include "tools/ai/match.h"
#include "tools/common/tool_cli.h"

namespace truv::tools {

namespace {

constexpr char kTool[] = "truv-ai";

// The defaults and limits quoted here are typed by hand. The code takes them from the NumberOption
// calls below and from the engine's constants, so a change there has to be repeated in this text.
constexpr char kHelp[] =
    R"(usage: truv-ai COMMAND [OPTIONS] [ARGUMENTS...]

The computer player of the game on the command line.

Commands:
  perft DEPTH [--players N]   positions reached after DEPTH turns from the start of
                              a game of N players (2, 3 or 4; default 2). A forced
                              pass is a turn; a game that ended earlier has none.
  move --players N --to-move P --board ROWS [--level L] [--seed S]
                              the computer's move for player P: "ROW COL", or
                              "pass" when P cannot move. ROWS are eight rows of
                              eight squares from ". 1 2 3 4 5" separated by "/",
                              row 1 first; 5 is a marked square.
  match --players N --games G [--opening-plies K] [--seed S] [--jobs J] LEVEL...
                              G games between one LEVEL per seat; each opening (K
                              random moves, default 6) is played with the seats
                              rotated. Prints each player's wins, draws and mean
                              counter difference against the best other player.

LEVEL is 1 (a beginner) to 5 (the strongest), or greedy (takes the move that
turns the most counters); with three or four players a level may name its search,
as 5/paranoid or 5/best-reply. L defaults to 5, S to 1.

Exit codes: 0 done, 2 bad command line.
)";

// Accepts a plain decimal number from low to high, both included. from_chars skips no blanks and
// takes no plus sign. An empty text or one too big for an int sets the error, and "12x" is refused
// because reading stops before the end of the text.
int ParseNumber(const std::string& text, const std::string& what, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
    UsageError(what + " must be a number from " + std::to_string(low) + " to " +
               std::to_string(high) + ", not '" + text + "'");
  return value;
}

// The fallback is returned without a range check, so a caller has to pass one that lies between
// low and high.
int NumberOption(const ParsedArgs& args, const std::string& name, int fallback, int low, int high) {
  const std::optional<std::string> value = args.Value(name);
  return value ? ParseNumber(*value, "--" + name, low, high) : fallback;
}

// The command itself is a word too, so "perft 5" counts as two.
void ExpectWords(const ParsedArgs& args, std::size_t count, const char* usage) {
  if (args.words.size() != count)
    UsageError(std::string("usage: truv-ai ") + usage);
}

int Perft(const ParsedArgs& args, std::ostream& out) {
  ExpectWords(args, 2, "perft DEPTH [--players N]");
  const int depth = ParseNumber(args.words[1], "DEPTH", 0, 20);
  const int players = NumberOption(args, "players", 2, 2, engine::kMaxPlayers);
  out << engine::Perft(engine::StartPosition(players), depth) << '\n';
  return kExitOk;
}

int Move(const ParsedArgs& args, std::ostream& out) {
  constexpr char kUsage[] = "move --players N --to-move P --board ROWS [--level L] [--seed S]";
  ExpectWords(args, 1, kUsage);
  const std::optional<std::string> board = args.Value("board");
  // These three have no sensible default. Once they are known to be present, the fallbacks for
  // players and to-move below are never used.
  if (!args.Value("players") || !args.Value("to-move") || !board)
    UsageError(std::string("usage: truv-ai ") + kUsage);
  const int players = NumberOption(args, "players", 2, 2, engine::kMaxPlayers);
  // The number of players is the upper limit here and so must be read first: with --players 3,
  // --to-move 4 is refused.
  const int to_move = NumberOption(args, "to-move", 1, 1, players);
  const int level = NumberOption(args, "level", engine::kHighestLevel, engine::kLowestLevel,
                                 engine::kHighestLevel);
  const int seed = NumberOption(args, "seed", 1, 0, 1'000'000'000);
  // The board is read against the player count, so a counter of player 3 in a two-player game
  // gives no position.
  const std::optional<engine::Position> position = engine::ParseBoard(*board, players, to_move);
  if (!position)
    UsageError(
        "--board must be eight rows of eight squares from '.12345' separated by '/', "
        "with no player above --players");
  // Made for this one search; nothing is carried over from an earlier run.
  engine::TranspositionTable table(engine::kTableSizeLog2);
  const engine::SearchOutcome outcome = engine::ChooseMove(*position, level, seed, table);
  // A pass is a special square value and has to be caught before it is split into row and column.
  if (outcome.square == engine::kPass)
    out << "pass\n";
  else
    out << engine::RowOf(outcome.square) << ' ' << engine::ColOf(outcome.square) << '\n';
  return kExitOk;
}

int Match(const ParsedArgs& args, std::ostream& out) {
  MatchSettings settings;
  settings.players = NumberOption(args, "players", 2, 2, engine::kMaxPlayers);
  // The default is one game per player, which plays a single opening once in each seating. The
  // players must therefore be read before the games.
  settings.games = NumberOption(args, "games", settings.players, 1, 1'000'000);
  settings.opening_plies = NumberOption(args, "opening-plies", 6, 0, 20);
  settings.seed = static_cast<std::uint64_t>(NumberOption(args, "seed", 1, 0, 1'000'000'000));
  settings.jobs = NumberOption(args, "jobs", 1, 1, 64);
  // The extra word is "match" itself, which is also why the loop below starts at 1.
  if (args.words.size() != static_cast<std::size_t>(settings.players) + 1)
    UsageError("match needs one LEVEL per seat: " + std::to_string(settings.players));
  std::vector<Contestant> contestants;
  for (std::size_t i = 1; i < args.words.size(); ++i) {
    const std::optional<Contestant> contestant = ParseContestant(args.words[i]);
    if (!contestant)
      UsageError("LEVEL must be 1 to 5 or greedy, not '" + args.words[i] + "'");
    contestants.push_back(*contestant);
  }
  const std::vector<Standing> standings = PlayMatch(settings, contestants);
  out << "games " << settings.games << ", " << settings.players << " players\n";
  out << "player        wins  draws  mean difference\n";
  // Standings come back in the order of the contestants, so one index serves both.
  for (std::size_t c = 0; c < contestants.size(); ++c) {
    const Standing& s = standings[c];
    // The widths 12, 6, 7 and 17 line up with the right-hand ends of the header's columns, and
    // "5/best-reply" just fills the first. setw holds for one item only, while left and right stay
    // in force. The cast keeps the fraction: a difference of 7 over 4 games prints as 1.75. There
    // is at least one game, so the division is defined.
    out << std::left << std::setw(12) << contestants[c].name << std::right << std::setw(6) << s.wins
        << std::setw(7) << s.draws << std::setw(17) << std::fixed << std::setprecision(2)
        << static_cast<double>(s.counter_difference) / settings.games << '\n';
  }
  return kExitOk;
}

int Dispatch(const ParsedArgs& args, std::ostream& out) {
  // Must come before words[0] is read.
  if (args.words.empty())
    UsageError("no command given");
  const std::string& command = args.words[0];
  if (command == "perft")
    return Perft(args, out);
  if (command == "move")
    return Move(args, out);
  if (command == "match")
    return Match(args, out);
  UsageError("unknown command '" + command + "'");
}

}  // namespace

// Expects the arguments without the program name. Parsing is inside the try block, so an error
// found there is reported like one from a command.
int AiMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    // One list of options serves all three commands, so an option added to any of them has to be
    // named here as well.
    const ParsedArgs parsed = ParseArgs(
        args, {"players", "to-move", "board", "level", "seed", "games", "opening-plies", "jobs"},
        {});
    // Asked before Dispatch, so that help needs no command.
    if (AnsweredHelpOrVersion(kTool, kHelp, parsed, out))
      return kExitOk;
    return Dispatch(parsed, out);
  } catch (const ToolError& error) {
    // Whatever truv-ai refuses is its command line.
    return cli::RefuseCommandLine({kTool, kHelp}, error.what(), err);
  }
}

}  // namespace truv::tools
