/*
 * Runs the registry tool on a temporary drive and compares the registry file byte for byte,
 * because the game reads the same 80-byte records. A test usually stores a prepared registry, runs
 * a command through Reg and looks at the exit code, the output and the stored bytes. Covered are
 * the place a writer picks for its record, what the game's own readers make of the result, and
 * writers in several processes at once. A refused command must leave the file unchanged, and
 * neither list nor a write to a drive without its folder may create anything.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/run.h"
#include "platform/files.h"
#include "registry/registry.h"
#include "tool_fixture.h"
#include "tools/common/tool_run.h"
#include "tools/reg/reg_main.h"
#include "ui/text.h"

namespace truv {
namespace {

using test::Field;
using test::RegistryRecord;

// SetUp makes the TRUV folder but no registry, so the file is absent until a test calls Store or a
// command writes it. Reg puts --drive in front of the arguments, which binds the command to this
// fixture's directory.
class RegToolTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(Registry().parent_path()); }
  std::filesystem::path Registry() const { return dir.path() / "TRUV" / "TRUV-CFG.DAT"; }
  void Store(std::string_view bytes) const { test::WriteFile(Registry(), bytes); }
  std::string Stored() const { return test::ReadFile(Registry()); }
  test::ToolResult Reg(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--drive", dir.path().string()});
    return test::RunTool(tools::RegMain, args, dir.path());
  }

  test::TempDir dir;
};

// A registry with one record of every kind the writers look for, each with bytes
// past its fields that the game does not read.
std::string MixedRegistry() {
  // Counted from 1, records 1 and 5 are both local players, and 4 and 6 both picture folders. The
  // doubles show which one a writer picks: set-local must take the first, set-picture-dir the
  // last. The type letter, FIRST and 20 blanks make 26 bytes, so kept-a starts right after the
  // 25-byte name.
  return RegistryRecord("AFIRST" + std::string(20, ' ') + "kept-a") + RegistryRecord("OOFF") +
         RegistryRecord("RNBOB") + RegistryRecord("P\\OLD\\") + RegistryRecord("ASECOND") +
         RegistryRecord("P\\PICS\\" + std::string(40, ' ') + "kept-p");
}

struct WriteCase {
  std::vector<std::string> args;
  // Counted from 1; 7 stands for an appended record, since MixedRegistry has six.
  int record_no;
  std::string record;  // the whole record as it must stand afterwards
};

TEST_F(RegToolTest, EachWriterWritesOneRecordInTheRegistryLayout) {
  // The set commands reuse the record that counts, the add commands append. delete-player changes
  // N to Y in place and keeps the record, so the numbers of later records do not shift.
  const std::vector<WriteCase> cases = {
      {{"set-local", "ANN"}, 1, RegistryRecord("AANN" + std::string(22, ' ') + "kept-a")},
      {{"set-sound", "SOUND ON"}, 2, RegistryRecord("OSOUND ON")},
      // The folder's field is the whole record: nothing after it is kept.
      {{"set-picture-dir", "C:\\"}, 6, RegistryRecord("PC:\\")},
      {{"add-player", "CLARA SMITH"}, 7, RegistryRecord("RNCLARA SMITH")},
      {{"add-picture", "ANN", "ANNFACE"},
       7,
       RegistryRecord("CN" + Field("ANN", kNameWidth) + "ANNFACE")},
      {{"add-board", "T", "MYBOARD", "BLUEWAVE", " 7 ", "PKZIP", "PKUNZIP", "A fine board"},
       7,
       RegistryRecord("TN" + Field("MYBOARD", 8) + Field("BLUEWAVE", 10) + " 7 " +
                      Field("PKZIP", 8) + Field("PKUNZIP", 8) + "A fine board")},
      {{"delete-player", "3"}, 3, RegistryRecord("RYBOB")},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const std::string before = MixedRegistry();
    Store(before);
    const test::ToolResult result = Reg(c.args);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const std::string after = Stored();
    // The file grows just for an append: record 7 ends at 7 * 80 = 560 bytes against the 480
    // stored before. For a lower number the size stays as it was.
    ASSERT_EQ(after.size(), std::max<std::size_t>(before.size(), 80u * c.record_no));
    // Goes through the whole file, so a writer that spills into a neighbouring record fails here
    // even if its own record is right.
    for (int n = 1; n <= static_cast<int>(after.size() / kRegistryRecordBytes); ++n) {
      const std::string record = after.substr(kRegistryRecordBytes * (n - 1), kRegistryRecordBytes);
      if (n == c.record_no)
        EXPECT_EQ(record, c.record);
      else
        EXPECT_EQ(record, before.substr(kRegistryRecordBytes * (n - 1), kRegistryRecordBytes))
            << "record " << n << " changed";
    }
    // rfind with position 0 tests for a prefix. The output must begin with the record number
    // right-aligned in four columns and two blanks, as in the lines of list: record 7 gives three
    // blanks, the 7 and two blanks.
    EXPECT_EQ(result.out.rfind(std::string(4 - std::to_string(c.record_no).size(), ' ') +
                                   std::to_string(c.record_no) + "  ",
                               0),
              0u)
        << result.out;
  }
}

// Runs every call in a process of its own, all at once, and waits for them all.
void RunAtOnce(const std::vector<std::function<int()>>& calls) {
  std::vector<pid_t> children;
  for (const auto& call : calls) {
    // The child leaves through _exit, so it neither continues this loop nor runs the exit handlers
    // and destructors it inherited from the test process. The call's result becomes its exit
    // status, with 0 for success.
    const pid_t child = ::fork();
    if (child == 0)
      ::_exit(call());
    children.push_back(child);
  }
  // Waiting starts after the last fork so that the writers overlap; a wait inside the first loop
  // would run them one after another and prove nothing about concurrency.
  for (const pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit status means something only for a child that ended by itself, so one killed by a
    // signal counts as failed too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
  }
}

// The game's player list adding a player on the drive.
int GameAddsPlayer(const std::filesystem::path& drive_dir, const std::string& name) {
  // The drive is opened here, inside the child process, as a separately running game would do. The
  // returned 0 says nothing about the write; a lost player shows up when the parent compares the
  // names.
  const DosDrive drive(drive_dir, drive_dir);
  AddValidPlayer(drive, name);
  return 0;
}

TEST_F(RegToolTest, ConcurrentWritersOfTheToolAndTheGameKeepEveryRecord) {
  // There is no sound record at the start, so the set-sound calls compete to add the first one.
  Store(RegistryRecord("AANN"));
  std::vector<std::function<int()>> calls;
  std::vector<std::string> names;
  // 8 names go through the game (i = 2, 5, up to 23) and 16 through the tool, with 6 calls of
  // set-sound besides (i = 0, 4, up to 20). That makes 30 processes, and the finished registry
  // should have 1 + 24 + 1 = 26 records.
  for (int i = 0; i < 24; ++i) {
    const std::string name = "PLAYER " + std::to_string(i);
    names.push_back(name);
    if (i % 3 == 2) {
      // name is captured by value because the call runs after this turn of the loop has ended; a
      // reference would dangle.
      calls.emplace_back([this, name] { return GameAddsPlayer(dir.path(), name); });
    } else {
      calls.emplace_back([this, name] { return Reg({"add-player", name}).exit_code; });
    }
    if (i % 4 == 0)
      calls.emplace_back([this] { return Reg({"set-sound", "ON"}).exit_code; });
  }
  RunAtOnce(calls);

  const std::string after = Stored();
  // A remainder would mean a record written in part or at a wrong offset.
  ASSERT_EQ(after.size() % kRegistryRecordBytes, 0u);
  std::vector<std::string> listed;
  int sound_records = 0;
  for (std::size_t at = 0; at < after.size(); at += kRegistryRecordBytes) {
    const std::string record = after.substr(at, kRegistryRecordBytes);
    if (record[0] == 'O')
      ++sound_records;
    if (record.substr(0, 2) == "RN")
      listed.push_back(std::string(TrimRight(FieldOf(record, registry_field::kListedName))));
  }
  // The order of the records depends on which process came first, so both lists are sorted before
  // the comparison. Both sort as text, with PLAYER 10 before PLAYER 2.
  std::sort(listed.begin(), listed.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(listed, names);
  EXPECT_EQ(sound_records, 1) << "each set-sound must find the record the first one added";
  EXPECT_EQ(after.substr(0, kRegistryRecordBytes), RegistryRecord("AANN"));
}

TEST_F(RegToolTest, SettingsAreAppendedWhenTheRegistryHasNone) {
  // With nothing to overwrite, each command appends, so the records stand in the order of the
  // calls. The first one also creates the file.
  ASSERT_EQ(Reg({"set-local", "ANN"}).exit_code, 0);
  ASSERT_EQ(Reg({"set-sound", "ON"}).exit_code, 0);
  ASSERT_EQ(Reg({"set-picture-dir", "C:\\"}).exit_code, 0);
  EXPECT_EQ(Stored(), RegistryRecord("AANN") + RegistryRecord("OON") + RegistryRecord("PC:\\"));
}

// A final partial record keeps its bytes: the new record goes after it, and the
// gap reads as blanks, as the partial record already did.
// As the game does: the new record is number record count + 1, so a fragment too
// short to count as a record is written over, and a long one is completed with blanks.
TEST_F(RegToolTest, AppendingAfterAPartialRecordWritesRecordCountPlusOne) {
  // 80 + 6 bytes count as one record, so EVE becomes record 2 and her full 80 bytes cover the
  // fragment.
  Store(RegistryRecord("AANN") + "RNDORA");
  ASSERT_EQ(Reg({"add-player", "EVE"}).exit_code, 0);
  EXPECT_EQ(Stored(), RegistryRecord("AANN") + RegistryRecord("RNEVE"));
  // 80 + 60 = 140 bytes count as two records, so EVE becomes record 3 at offset 160. The bytes
  // from 140 to 159 are filled with blanks, which makes DORA's fragment a whole record.
  const std::string long_fragment = RegistryRecord("RNDORA").substr(0, 60);
  Store(RegistryRecord("AANN") + long_fragment);
  ASSERT_EQ(Reg({"add-player", "EVE"}).exit_code, 0);
  EXPECT_EQ(Stored(), RegistryRecord("AANN") + RegistryRecord("RNDORA") + RegistryRecord("RNEVE"));
}

TEST_F(RegToolTest, TheGameReadsWhatTheToolWrote) {
  // The first seven commands append records 1 to 7 in this order, so delete-player 4 means BOB. A
  // command inserted before his would shift that number.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"set-local", "ANN"},
        {"set-sound", "ON"},
        {"set-picture-dir", "C:\\PICS\\"},
        {"add-player", "BOB"},
        {"add-player", "CLARA"},
        {"add-picture", "BOB", "BOBFACE"},
        {"add-board", "E", "SHARED", "QWK", "ABC", "ZIP", "UNZIP", "OUR SHARED FOLDER"},
        {"delete-player", "4"}}) {
    ASSERT_EQ(Reg(args).exit_code, 0) << args[0];
  }
  tools::ToolRun tool(dir.path());
  truv::Run& run = tool.run();
  // From here on the game's own readers take over. The three list loaders share ListCount and
  // ListText, so each list has to be checked before the next load replaces it. Entries count from
  // 1.
  ReadLocalPlayer(run.platform.drive, run.registry);
  EXPECT_EQ(run.registry.LocalPlayerName, Field("ANN", kNameWidth));
  ReadSoundOption(run.platform.drive, run.registry);
  EXPECT_EQ(run.registry.SoundOption, Field("ON", kNameWidth));
  LoadDirectorySettings(run.platform.drive, run.registry);
  EXPECT_EQ(run.registry.PictureDir, "C:\\PICS\\");
  LoadPlayerList(run.platform.drive, run.registry);
  // One entry remains because BOB's record is marked as deleted and is skipped.
  ASSERT_EQ(run.registry.ListCount, 1);
  EXPECT_EQ(run.registry.ListText[1], Field("CLARA", kNameWidth));
  LoadPictureList(run.platform.drive, run.registry);
  ASSERT_EQ(run.registry.ListCount, 1);
  // Deleting a player leaves his picture record alone, so BOB still appears here: the name in 25
  // columns, a dot and the base name padded to 8.
  EXPECT_EQ(run.registry.ListText[1], Field("BOB", kNameWidth) + ".BOBFACE ");
  LoadBoardList(run.platform.drive, run.registry);
  ASSERT_EQ(run.registry.ListCount, 1);
  // The fields stand at widths 8, 10, 3, 8, 8 and 20 with a blank between them. The loaded
  // description has one capital, although the command gave it in capitals throughout.
  EXPECT_EQ(run.registry.ListText[1],
            "SHARED   QWK        ABC ZIP      UNZIP    Our shared folder   ");
  EXPECT_EQ(run.registry.ListKind[1], 'E');
}

struct RefusalCase {
  std::vector<std::string> args;
  // 1 for a value that is understood but refused, 2 for a command line that does not fit the
  // usage.
  int exit_code;
  std::string message_part;
};

TEST_F(RegToolTest, RefusesWhatDoesNotFitAndLeavesTheFileAlone) {
  // The length rows go past the field widths; the folder's limit of 79 is the 80-byte record less
  // its type letter. The two codes meet in delete-player: 9 is a proper number without a record
  // and gives 1, x is no number and gives 2.
  const std::vector<RefusalCase> cases = {
      {{"set-local", "ANN:B"}, 1, "holds \":\""},
      {{"set-local", "ANN\"B"}, 1, "holds \"\"\""},
      {{"add-player", std::string(26, 'A')}, 1, "has 26 characters; it holds at most 25"},
      {{"add-player", "   "}, 1, "player name is blank"},
      {{"add-player", "BOB"}, 1, "\"BOB\" has a listed player record already (record 3)"},
      {{"add-player", "caf\xe9"}, 1, "holds \"\\xe9\""},
      {{"set-sound", std::string(26, 'N')}, 1, "at most 25"},
      {{"set-picture-dir", std::string(80, 'D')}, 1, "at most 79"},
      {{"add-picture", "ANN", "ANN.FCE"}, 1, "holds \".\""},
      {{"add-picture", "ANN", "TOOLONGNAME"}, 1, "at most 8"},
      {{"add-board", "X", "B", "QWK", "1", "P", "U", "D"}, 1, "kind is E or T"},
      {{"add-board", "E", "LONGBOARD", "QWK", "1", "P", "U", "D"}, 1, "at most 8"},
      {{"add-board", "E", "B", "QWK", "1234", "P", "U", "D"}, 1, "at most 3"},
      {{"add-board", "E", "", "QWK", "1", "P", "U", "D"}, 1, "board name is blank"},
      {{"add-board", "E", "B", "QWK", "1", "P", "U", std::string(21, 'd')}, 1, "at most 20"},
      {{"delete-player", "1"}, 1, "record 1 is not a player record"},
      {{"delete-player", "4"}, 1, "record 4 is a deleted player already"},
      {{"delete-player", "9"}, 1, "there is no record 9"},
      {{"delete-player", "x"}, 2, "record number"},
      {{"add-player"}, 2, "usage: truv-reg [--drive DIR] add-player NAME"},
      {{"set-local", "A", "B"}, 2, "usage"},
      {{"frobnicate"}, 2, "unknown command 'frobnicate'"},
      {{"--colour", "list"}, 2, "unknown option --colour"},
  };
  // The rows refer to these by number: record 1 is no player, record 3 is the listed BOB whom
  // add-player must not double, record 4 is deleted already and 9 lies past the end.
  const std::string before = RegistryRecord("AANN") + RegistryRecord("OON") +
                             RegistryRecord("RNBOB") + RegistryRecord("RYCARL");
  for (const RefusalCase& c : cases) {
    // Adds the second argument where there is one, since the command name alone would not tell the
    // rows of one command apart.
    SCOPED_TRACE(c.args.empty() ? "" : c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    Store(before);
    const test::ToolResult result = Reg(c.args);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_NE(result.err.find(c.message_part), std::string::npos) << result.err;
    // Compares the whole file, so a refusal that comes after part of a write fails as well. Store
    // puts the same bytes back for the next row.
    EXPECT_EQ(Stored(), before);
  }
}

TEST_F(RegToolTest, ListDecodesEveryRecordAndSaysWhichOneTheGameReads) {
  // Two local players and two picture folders bring out the opposite rules: the first A counts,
  // but the last P does. The final entry is 41 bytes long, enough to count as record 11, with its
  // missing 39 bytes read as blanks.
  Store(RegistryRecord("AANN") + RegistryRecord("ABOB") + RegistryRecord("OOFF") +
        RegistryRecord("RNCLARA") + RegistryRecord("RYDORA") +
        RegistryRecord("CN" + Field("CLARA", kNameWidth) + "CLFACE") + RegistryRecord("P\\A\\") +
        RegistryRecord("P\\B\\") +
        RegistryRecord("EN" + Field("MYBOARD", 8) + Field("QWK", 10) + " 7 " + Field("PKZIP", 8) +
                       Field("PKUNZIP", 8) + "A BOARD") +
        RegistryRecord("Zsomething") + Field("RNEVE", 41));
  const test::ToolResult result = Reg({"list"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  const std::vector<std::string> expected = {
      "   1  A  local player    \"ANN\"  (the player at this PC)",
      "   2  A  local player    \"BOB\"  (not read: record 1 counts)",
      "   3  O  sound option    \"OFF\"  (sound cues off in mail games)",
      "   4  R  player          \"CLARA\"  (listed)",
      "   5  R  player          \"DORA\"  (deleted)",
      "   6  C  picture         \"CLARA\" \"CLFACE\" (.FCE)  (in use)",
      "   7  P  picture folder  \"\\A\\\"  (not read: record 8 counts)",
      "   8  P  picture folder  \"\\B\\\"  (the picture folder)",
      "   9  E  board           \"MYBOARD\" format \"QWK\" code \" 7 \" packer \"PKZIP\" unpacker "
      "\"PKUNZIP\" description \"A BOARD\"  (listed, in light magenta)",
      "  10  Z  unknown type  (ignored by the game)",
      "  11  R  player          \"EVE\"  (listed; only 41 of 80 bytes in the file, the rest read "
      "as blanks)",
  };
  std::string joined;
  for (const std::string& line : expected)
    joined += line + "\n";
  // Compares the complete output, so an extra line or another order fails too.
  EXPECT_EQ(result.out, joined);
}

TEST_F(RegToolTest, ListNamesBytesTooFewToCountAsARecord) {
  // 5 bytes are too few to count as a record, unlike the 41 in the test above, so they get a line
  // without a number of their own.
  Store(RegistryRecord("AANN") + "RNEVE");
  const test::ToolResult result = Reg({"list"});
  EXPECT_EQ(result.out,
            "   1  A  local player    \"ANN\"  (the player at this PC)\n"
            "        5 bytes after record 1, too few to count as a record: the game reads them as "
            "nothing\n");
}

TEST_F(RegToolTest, ListMarksPlayersPastTheListLimit) {
  // One more than the list takes: P100 must be plainly listed, while P101 is in the file but does
  // not reach the game's list.
  std::string registry;
  for (int i = 1; i <= 101; ++i)
    registry += RegistryRecord("RNP" + std::to_string(i));
  Store(registry);
  const test::ToolResult result = Reg({"list"});
  EXPECT_NE(result.out.find("\"P100\"  (listed)\n"), std::string::npos);
  EXPECT_NE(result.out.find("\"P101\"  (listed, but past the list's limit: not loaded)"),
            std::string::npos);
}

TEST_F(RegToolTest, ListNeverCreatesTheRegistry) {
  // SetUp leaves no registry, and a missing one is not an error for list: it says so and returns
  // 0.
  const test::ToolResult result = Reg({"list"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_NE(result.out.find("does not exist yet"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Registry()));
}

TEST_F(RegToolTest, ADriveWithoutTruvFolderIsAFileErrorNamingTheDrive) {
  // Takes away the folder that SetUp made. The message has to join the host directory to the DOS
  // path, so that the user can see which drive was meant.
  std::filesystem::remove_all(dir.path() / "TRUV");
  const test::ToolResult result = Reg({"set-local", "ANN"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.err.find(dir.path().string() + ": \\TRUV\\TRUV-CFG.DAT: path not found"),
            std::string::npos)
      << result.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "TRUV"));
}

TEST_F(RegToolTest, SmallLettersInANameAreStoredWithANote) {
  // Small letters are stored as typed and merely noted on the error stream, while characters such
  // as a colon are refused.
  const test::ToolResult result = Reg({"add-player", "Bob"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(Stored(), RegistryRecord("RNBob"));
  EXPECT_NE(result.err.find("small letters"), std::string::npos);
}

TEST_F(RegToolTest, ANewRegistryIsReadableByOthersAsTheUmaskAllows) {
  // Sets a known mask so that the result does not depend on the environment: 0666 without the bits
  // of 022 is 0644. A registry made as a private file with mode 0600 would fail here.
  const mode_t old_mask = ::umask(022);
  const test::ToolResult result = Reg({"set-local", "ANN"});
  ::umask(old_mask);
  // The mask belongs to the whole process, so it is put back before this assertion, which leaves
  // the test at once on failure and would otherwise hand the changed mask to later tests.
  ASSERT_EQ(result.exit_code, 0);
  EXPECT_EQ(std::filesystem::status(Registry()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0644));
}

TEST_F(RegToolTest, TheDriveIsTheOptionElseTheVariableElseTheCurrentDirectory) {
  // A second drive lets the place of each record tell which rule chose it. It needs its own TRUV
  // folder, since the tool does not make one.
  test::TempDir other;
  std::filesystem::create_directories(other.path() / "TRUV");
  // RegMain is called directly from here on, because Reg would add --drive to each command and
  // hide the other two rules.
  tools::ToolEnv env;
  env.current_dir = dir.path();
  std::ostringstream out, err;
  env.truv_drive = other.path().string();
  ASSERT_EQ(tools::RegMain({"set-local", "VIA VARIABLE"}, out, err, env), 0) << err.str();
  // The variable is still set, so the option has to win over it. The relative path is taken from
  // current_dir, where TRUV/.. leads back to dir itself.
  ASSERT_EQ(tools::RegMain({"--drive", "TRUV/..", "set-sound", "ON"}, out, err, env), 0)
      << err.str();
  // With neither option nor variable left, current_dir decides.
  env.truv_drive.reset();
  ASSERT_EQ(tools::RegMain({"add-player", "IN CURRENT"}, out, err, env), 0) << err.str();
  // One record here and two in dir show that no command wrote to both drives or to the wrong one.
  EXPECT_EQ(test::ReadFile(other.path() / "TRUV" / "TRUV-CFG.DAT"),
            RegistryRecord("AVIA VARIABLE"));
  EXPECT_EQ(Stored(), RegistryRecord("OON") + RegistryRecord("RNIN CURRENT"));
}

TEST_F(RegToolTest, HelpNamesEveryCommand) {
  const test::ToolResult result = Reg({"--help"});
  EXPECT_EQ(result.exit_code, 0);
  // The argument names are part of the match, so a change to a command's arguments has to reach
  // the help text and this list together.
  for (const char* command : {"list", "set-local NAME", "set-sound TEXT", "set-picture-dir DIR",
                              "add-player NAME", "delete-player N", "add-picture NAME BASE",
                              "add-board E|T NAME FORMAT CODE PACKER UNPACKER DESCRIPTION"}) {
    EXPECT_NE(result.out.find(command), std::string::npos) << command;
  }
}

}  // namespace
}  // namespace truv
