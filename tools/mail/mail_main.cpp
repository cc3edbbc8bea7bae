/*
 * Reads the command line of truv-mail and hands each command to the code that carries it out. The
 * work runs inside a callback given to RunCommand, and the number it returns is the command's exit
 * code. Commands follow one order: help is answered first, then relay, which names its own drives,
 * and only then is a single drive opened for the rest. Wrong usage goes to UsageError, and the
 * code after such a call counts on it not returning.
 */
#include "tools/mail/mail_main.h"

#include "tools/common/tool_run.h"
#include "tools/mail/email_check.h"
#include "tools/mail/email_drive.h"
#include "tools/mail/email_fetch.h"
#include "tools/mail/email_moves.h"
#include "tools/mail/email_send.h"
#include "tools/mail/mail_bot.h"
#include "tools/mail/mail_check.h"
#include "tools/mail/mail_new.h"
#include "tools/mail/mail_show.h"
#include "tools/mail/relay.h"

namespace truv::tools {

namespace {

constexpr char kTool[] = "truv-mail";

// A raw string, printed exactly as it stands here, line breaks included. Limits and defaults in
// it, such as level 1 to 5 with 3 unless given, are kept a second time in the code (BotLevel), so
// a change has to be made in both places.
constexpr char kHelp[] =
    R"(usage: truv-mail [--drive DIR] show
       truv-mail [--drive DIR] check
       truv-mail [--drive DIR] new --sender NAME [--text TEXT] [--force]
       truv-mail relay --history FOLDER DRIVE...
       truv-mail [--drive DIR] [--config FILE] send
       truv-mail [--drive DIR] [--config FILE] fetch [--accept NUMBER]
       truv-mail [--drive DIR] bot [--level L]

The exchange files of a game directory: DIR/TRUV/TRUV-IN.DAT, the game that comes
in, and DIR/TRUV/TRUV-OUT.DAT, the turn that goes out. DIR is --drive, else the
TRUV_DRIVE variable, else the current directory, as for the game.

Commands:
  show    both records, field by field: the game text's lines numbered, what the
          game reads from them (messages, players, the board with the last move)
          and whose turn it is. With --moves: each move made since this
          player's last turn, worked out from the e-mail history, one board a
          move with the placed and turned counters marked; --png DIR draws each
          board as the game shows it, into DIR/move-1.png onwards
  check   whether the incoming record holds a game that a mail run can go on
          with, and what is wrong if not (exit code 1); whether the outgoing
          record already holds this drive's turn of it; with an e-mail history,
          whether the turn passes the turn check against it
  new     puts a new game into the incoming record; the next mail run
          (truv 'C:\') asks for the players and the board, then for the first
          move. NAME is the sender, line 2 of every text of the game; TEXT is
          line 1 (at most 200 characters, no colon). An incoming game that has
          not been played here yet is kept, unless --force.
  relay   carries the turns between players who share a folder instead of a
          bulletin board. Each DRIVE is one player's game directory, and belongs
          to the player its registry names (truv-reg set-local). Every new
          outgoing record goes to the next player's drive as their incoming
          record; the end of a game goes to every other player; a cancel is
          reported. Each record is kept in the history FOLDER before it is
          delivered, none is delivered twice, and none over a game its player
          has not played yet: it waits for a later relay. A turn that does not
          follow its game's last carried turn (move number, mover, board, marks)
          is kept as refused and not delivered. Run it after every turn, or
          every few minutes; it is always safe to run again.

  bot     plays the incoming turn as the game does, with the computer at the
          keys for the local player: its move, or its pass, and no message;
          the outgoing record is the game's own. L is 1 (a beginner) to 5
          (the strongest, about a second a move), 3 unless given. The picture
          files must be in DIR (truv-art DIR draws them).

  send    sends the outgoing record by e-mail: to the next player, or at the end
          of a game to every other player. Each record is kept in the e-mail
          history (DIR/truv-email-history) first; one that cannot be sent stays
          in its outbox and goes with the next send.
  fetch   takes the turns out of the IMAP inbox, keeps each in the e-mail
          history, checks it against what this player knows of the game, and
          files the message away. The oldest turn that passed goes into the
          incoming record once the game there has been played. A turn that
          fails the check is held with the reason; --accept NUMBER takes it.

E-mail settings: DIR/truv-email.conf, or --config FILE, lines NAME = VALUE:
  address = ann@example.org               this player's address
  smtp = smtps://mail.example.org:465     or smtp://HOST:587 with STARTTLS
  imap = imaps://mail.example.org:993     or imap://HOST:143 with STARTTLS
  login = ann                             the account at both servers
  password-file = /home/ann/.truv-pass    readable by its owner only (chmod 600)
  password-variable = TRUV_MAIL_PASSWORD  or an environment variable
  ca-file = /etc/ssl/my-ca.pem            certificates to trust, else the system's
  folder = TRUV                           where fetch files the turns it took
  player BOB = bob@example.org            the address book, one line a player
TLS is always used and the server's certificate always checked.

Exit codes: 0 done, 1 refused, failed or not ready (the message says why), 2 bad
command line; relay gives 1 when a record waits for a player none of the drives
belongs to.
)";

// The command itself is counted, so 1 means that nothing may follow it. Too few and too many words
// are refused alike.
void ExpectWords(const ParsedArgs& parsed, std::size_t count, const char* usage) {
  if (parsed.words.size() != count)
    UsageError(std::string("usage: ") + usage);
}

// Needs no --drive: the words after the command are the drives. Both usage checks come before a
// path is built, so a bad command line does not start a pass.
int Relay(const ParsedArgs& parsed, const ToolEnv& env, std::ostream& out) {
  const std::optional<std::string> history = parsed.Value("history");
  if (!history)
    UsageError("relay needs --history FOLDER, where it keeps every record it carries");
  // words[0] is "relay" itself, so fewer than two words means that no drive was named; the loop
  // below starts at 1 for the same reason.
  if (parsed.words.size() < 2)
    UsageError("relay needs the players' drives: truv-mail relay --history FOLDER DRIVE...");
  std::vector<std::filesystem::path> drives;
  for (std::size_t i = 1; i < parsed.words.size(); ++i) {
    const std::filesystem::path drive = parsed.words[i];
    // A relative drive is taken from env.current_dir: "ann" with /games as current directory
    // becomes /games/ann.
    drives.push_back(drive.is_absolute() ? drive : env.current_dir / drive);
  }
  const std::filesystem::path folder = *history;
  return RelayPass(drives, folder.is_absolute() ? folder : env.current_dir / folder, out);
}

// The default goes through the same test as a given value. The length is tested first, so "10" is
// refused although its first digit is in range; "4" gives '4' - '0' = 4.
int BotLevel(const ParsedArgs& parsed) {
  const std::string level = parsed.Value("level").value_or("3");
  if (level.size() != 1 || level[0] < '1' || level[0] > '5')
    UsageError("--level must be 1 to 5, not '" + level + "'");
  return level[0] - '0';
}

// Nothing comes back when the option is absent, which is not the same as the number 0.
std::optional<int> AcceptedNumber(const ParsedArgs& parsed) {
  const std::optional<std::string> value = parsed.Value("accept");
  if (!value)
    return std::nullopt;
  // Nine digits at most keep std::stoi in range, as 999999999 is below the 32-bit limit of
  // 2147483647. The digit test refuses signs and blanks, which stoi would accept in front.
  if (value->empty() || value->size() > 9 ||
      value->find_first_not_of("0123456789") != std::string::npos)
    UsageError("--accept needs the number of a held turn, as fetch reported it");
  return std::stoi(*value);
}

// Expects words[0] to be "send" or "fetch", which MailMain has tested; whatever is not "send" is
// handled as a fetch.
int EmailCommand(const ParsedArgs& parsed, const std::filesystem::path& drive_dir, ToolRun& tool,
                 std::ostream& out) {
  const std::string& command = parsed.words[0];
  ExpectWords(parsed, 1,
              command == "send" ? "truv-mail [--drive DIR] [--config FILE] send"
                                : "truv-mail [--drive DIR] [--config FILE] fetch "
                                  "[--accept NUMBER]");
  // Stays empty without --config, which leaves the choice of the settings file to EmailDrive.
  std::optional<std::filesystem::path> config;
  if (const std::optional<std::string> file = parsed.Value("config"))
    config = std::filesystem::absolute(*file);
  EmailDrive drive(tool, drive_dir, config);
  if (command == "send") {
    SendTurns(drive, out);
    return kExitOk;
  }
  // The --accept number is read on this path only, before FetchTurns starts.
  return FetchTurns(drive, AcceptedNumber(parsed), out);
}

}  // namespace

int MailMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const ToolEnv& env) {
  // Filled in once the command line is read, for the reports of file errors.
  std::filesystem::path drive_dir = env.current_dir;
  // The callback captures by reference, so the drive directory it works out is stored in the
  // variable declared above and not in a copy.
  return RunCommand(kTool, drive_dir, err, [&] {
    // The first list holds the options that take a value, the second the bare flags. Both serve
    // all the commands, so a new option must be entered here before its command can ask for it.
    const ParsedArgs parsed =
        ParseArgs(args, {"drive", "sender", "text", "history", "config", "accept", "png", "level"},
                  {"force", "moves"});
    // Comes before the test for a missing command, so that asking for help alone is not refused.
    if (AnsweredHelpOrVersion(kTool, kHelp, parsed, out))
      return kExitOk;
    if (!parsed.words.empty() && parsed.words[0] == "help") {
      out << kHelp;
      return kExitOk;
    }
    // From here on words[0] exists; the tests below and EmailCommand use it without looking again.
    if (parsed.words.empty())
      UsageError("no command given");
    const std::string& command = parsed.words[0];
    // Must come before DriveDir and ToolRun: a relay works on several drives and has no single one
    // to open.
    if (command == "relay")
      return Relay(parsed, env, out);
    drive_dir = DriveDir(parsed, env);
    ToolRun tool(drive_dir);
    if (command == "show") {
      ExpectWords(parsed, 1, "truv-mail [--drive DIR] show [--moves [--png DIR]]");
      const std::optional<std::string> png = parsed.Value("png");
      // Refused rather than ignored, since without --moves no pictures would be drawn.
      if (png && !parsed.Flag("moves"))
        UsageError("--png goes with --moves: it draws the moves");
      if (!parsed.Flag("moves")) {
        ShowExchangeFiles(tool, out);
        return kExitOk;
      }
      std::optional<std::filesystem::path> png_dir;
      if (png)
        png_dir = std::filesystem::absolute(*png);
      ShowMovesSinceLastTurn(tool, drive_dir, png_dir, out);
      return kExitOk;
    }
    if (command == "check") {
      ExpectWords(parsed, 1, "truv-mail [--drive DIR] check");
      CheckReport report = CheckIncoming(tool);
      // Works on the report that CheckIncoming has filled, so printing and the exit code wait
      // until both are done.
      CheckIncomingTurn(tool, drive_dir, report);
      PrintCheckReport(out, report);
      // Notes do not change the exit code; a single problem does.
      return report.ready() ? kExitOk : kExitRefused;
    }
    if (command == "new") {
      ExpectWords(parsed, 1, "truv-mail [--drive DIR] new --sender NAME [--text TEXT] [--force]");
      const std::optional<std::string> sender = parsed.Value("sender");
      // The sender is required, while a missing --text simply becomes an empty string.
      if (!sender)
        UsageError("new needs --sender NAME: the sender of the new game");
      PutNewGame(tool, *sender, parsed.Value("text").value_or(""), parsed.Flag("force"), out);
      return kExitOk;
    }
    if (command == "bot") {
      ExpectWords(parsed, 1, "truv-mail [--drive DIR] bot [--level L]");
      // The level is checked before the turn starts. PlayBotTurn sets up its own machine and run
      // from the directory and does not use tool; its exit code is passed on as it is.
      return PlayBotTurn(drive_dir, BotLevel(parsed));
    }
    if (command == "send" || command == "fetch")
      return EmailCommand(parsed, drive_dir, tool, out);
    // No return follows, as UsageError is counted on to leave the callback.
    UsageError("unknown command '" + command + "'");
  });
}

}  // namespace truv::tools
