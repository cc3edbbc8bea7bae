/*
 * Turns a command line into one registry command and reports the result. RegMain answers help
 * first, then settles the drive directory, finds the command in a table and compares the argument
 * count before running it. The table's functions index their arguments without checking, so that
 * count must come first. A writer returns its record number, which RegMain uses to print the
 * record as it now stands on the drive; 0 ends the run without that line.
 */
#include "tools/reg/reg_main.h"

#include <functional>
#include <map>
#include <string>

#include "registry/registry_record.h"
#include "tools/common/field_checks.h"
#include "tools/reg/reg_commands.h"

namespace truv::tools {

namespace {

constexpr char kTool[] = "truv-reg";

// The name width is the game's own, so that the help cannot promise another.
const std::string kHelp =
    R"(usage: truv-reg [--drive DIR] COMMAND [ARGUMENTS...]

Reads and writes the registry of a game directory, DIR/TRUV/TRUV-CFG.DAT. DIR is
--drive, else the TRUV_DRIVE variable, else the current directory, as for the game.

Commands:
  list                        every record: its number, its type and what the game
                              makes of it
  set-local NAME              the player at this PC, whose name the mail games name
  set-sound TEXT              the sound option: mail games play their tunes when TEXT
                              holds ON (in capitals), such as ON or OFF
  set-picture-dir DIR         the folder the portraits are read from, such as 'C:\'
                              for the game directory itself or 'C:\PICS\'
  add-player NAME             a player that new mail games can be played against
  delete-player N             marks player record N deleted, as the game's list does
                              (N as list shows it)
  add-picture NAME BASE       NAME's portrait is BASE.FCE in the picture folder
  add-board E|T NAME FORMAT CODE PACKER UNPACKER DESCRIPTION
                              a bulletin board for new mail games; FORMAT QWK or
                              BLUEWAVE gives the packet NAME.QWK or NAME.NEW, any
                              other format the name alone; CODE is handed on to the
                              mail program as it is (three characters, blanks kept)

set-local, set-sound and set-picture-dir change the record the game reads, or add
one; the other writers add or change exactly one record. No record the command does
not name is touched. Player names take what the game's editor takes: letters,
digits, blanks and !#~$%^&*()-=_+[]{};'@,./<>?|\ (no colon), at most )" +
    std::to_string(kNameWidth) + R"( of them.

Exit codes: 0 done, 1 refused or failed (the message says why), 2 bad command line.
)";

struct Command {
  std::size_t words;    // arguments after the command name
  bool names_a_player;  // the first argument is a player's name
  std::string usage;
  // Returns the number of the record written, or 0 when the command wrote none.
  std::function<int(const DosDrive&, const std::vector<std::string>&, std::ostream&)> run;
};

int ParseRecordNumber(const std::string& text) {
  // Nine digits at most keep std::stoi within int, as 999999999 still fits. Signs and blanks are
  // refused, "007" gives 7, and 0 passes here but is refused by DeletePlayer's range check.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    UsageError("N is a record number, as list shows it, not '" + text + "'");
  return std::stoi(text);
}

using Words = std::vector<std::string>;

const std::map<std::string, Command>& Commands() {
  // Built on the first call and shared afterwards, so references to its entries stay valid while a
  // command runs.
  static const std::map<std::string, Command> commands = {
      {"list",
       {0, false, "list",
        [](const DosDrive& d, const Words&, std::ostream& out) {
          ListRegistry(d, out);
          return 0;
        }}},
      {"set-local",
       {1, true, "set-local NAME",
        [](const DosDrive& d, const Words& w, std::ostream&) { return SetLocalPlayer(d, w[0]); }}},
      {"set-sound",
       {1, false, "set-sound TEXT",
        [](const DosDrive& d, const Words& w, std::ostream&) { return SetSoundOption(d, w[0]); }}},
      {"set-picture-dir",
       {1, false, "set-picture-dir DIR",
        [](const DosDrive& d, const Words& w, std::ostream&) { return SetPictureDir(d, w[0]); }}},
      {"add-player",
       {1, true, "add-player NAME",
        [](const DosDrive& d, const Words& w, std::ostream&) { return AddPlayer(d, w[0]); }}},
      {"delete-player",
       {1, false, "delete-player N",
        [](const DosDrive& d, const Words& w, std::ostream&) {
          // The number is parsed before DeletePlayer is entered, so a malformed one ends as a
          // usage error without the registry being locked.
          return DeletePlayer(d, ParseRecordNumber(w[0]));
        }}},
      {"add-picture",
       {2, true, "add-picture NAME BASE",
        [](const DosDrive& d, const Words& w, std::ostream&) {
          return AddPicture(d, w[0], w[1]);
        }}},
      {"add-board",
       {7, false, "add-board E|T NAME FORMAT CODE PACKER UNPACKER DESCRIPTION",
        [](const DosDrive& d, const Words& w, std::ostream&) {
          // Taking the first character needs exactly one: "" has none, and "EX" would otherwise
          // pass as E. Whether the letter is E or T is left to AddBoard.
          if (w[0].size() != 1)
            Refuse("a board's kind is E or T, not '" + w[0] + "'");
          // The values fill BoardFields by position, so its member order must match the order of
          // the arguments in the usage text.
          return AddBoard(d, {w[0][0], w[1], w[2], w[3], w[4], w[5], w[6]});
        }}},
  };
  return commands;
}

}  // namespace

int RegMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const ToolEnv& env) {
  // Gives RunCommand a directory to work with even when the arguments fail to parse; the real
  // choice replaces it further down.
  std::filesystem::path drive_dir = env.current_dir;
  return RunCommand(kTool, drive_dir, err, [&] {
    const ParsedArgs parsed = ParseArgs(args, {"drive"}, {});
    // Help and version come before the drive is settled, so they work without a game directory.
    if (AnsweredHelpOrVersion(kTool, kHelp, parsed, out))
      return kExitOk;
    if (!parsed.words.empty() && parsed.words[0] == "help") {
      out << kHelp;
      return kExitOk;
    }
    drive_dir = DriveDir(parsed, env);
    if (parsed.words.empty())
      UsageError("no command given");
    const auto found = Commands().find(parsed.words[0]);
    if (found == Commands().end())
      UsageError("unknown command '" + parsed.words[0] + "'");
    const Command& command = found->second;
    const std::vector<std::string> words(parsed.words.begin() + 1, parsed.words.end());
    // The count must match exactly: an unquoted two-word description gives add-board eight
    // arguments instead of seven, and it is refused.
    if (words.size() != command.words)
      UsageError("usage: truv-reg [--drive DIR] " + command.usage);

    const DosDrive drive(drive_dir, env.current_dir);
    const int record_no = command.run(drive, words, out);
    if (record_no == 0)
      return kExitOk;
    if (command.names_a_player) {
      // This comes after the write and goes to the error stream: it is a remark on the name, and
      // the exit code stays 0.
      if (const auto note = SmallLetterNote(words[0]))
        err << kTool << ": " << *note << "\n";
    }
    out << DescribeRecordOnDrive(drive, record_no) << "\n";
    return kExitOk;
  });
}

}  // namespace truv::tools
