/*
 * Checks how the registry file, a row of 80-byte records with a type letter first, is read into a
 * Registry and changed in place. Tests store exact bytes, call a loader and compare the list, or
 * call one of the add, rename and delete functions and compare the whole file. The loaded lists
 * share one set of entries counted from 1, and the record number kept with an entry is what rename
 * and delete take. Most tests use a rig with a real folder; the last two need no rig, one running
 * on files in memory and one on ListTexts alone.
 */
#include "registry/registry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/memory_files.h"
#include "platform/safe_write.h"
#include "registry/list_texts.h"
#include "registry/registry_state.h"
#include "support/record_bytes.h"
#include "support/test_rig.h"

namespace truv {
namespace {

using test::RegistryRecord;
using std::chrono_literals::operator""s;

// Status 'N' is the one that gets listed; 'Y' marks a deleted player. The name starts at the third
// byte.
std::string Player(char status, std::string_view name) {
  return RegistryRecord("R" + std::string(1, status) + std::string(name));
}

std::string Picture(char status, std::string_view name, std::string_view base) {
  std::string data = "C" + std::string(1, status) + std::string(name);
  // Type, status and a name of 25 characters fill 27 bytes, so the base name starts at offset 27
  // however short the name is. A longer name would be cut here.
  data.resize(27, ' ');
  return RegistryRecord(data + std::string(base));
}

// A board record: name 8, format 10, C 3, packer 8, unpacker 8, description 20.
std::string Board(char kind, char status, std::string_view name, std::string_view format,
                  std::string_view code, std::string_view packer, std::string_view unpacker,
                  std::string_view description) {
  auto field = [](std::string_view text, std::size_t width) {
    std::string padded(text);
    padded.resize(width, ' ');
    return padded;
  };
  // The widths put the name at offset 2, the format at 10, the code at 20, the packer at 23, the
  // unpacker at 31 and the description at 39. The test of a partial record relies on this: its cut
  // at 40 bytes leaves one letter of the description.
  return RegistryRecord(std::string(1, kind) + std::string(1, status) + field(name, 8) +
                        field(format, 10) + field(code, 3) + field(packer, 8) + field(unpacker, 8) +
                        field(description, 20));
}

std::string Blanks(std::size_t count) {
  return std::string(count, ' ');
}

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { rig.MakeTruvFolder(); }
  std::filesystem::path RegistryFile() const { return rig.drive_dir() / "TRUV" / "TRUV-CFG.DAT"; }
  void Store(std::string_view bytes) const { test::WriteFile(RegistryFile(), bytes); }
  std::string Stored() const { return test::ReadFile(RegistryFile()); }
  // Copies the entries from 1 to ListCount into strings of their own, so the result does not
  // change when a later load fills the same entries. Places after the count must be checked on the
  // registry directly.
  std::vector<std::string> Listed() const {
    std::vector<std::string> texts;
    for (int i = 1; i <= rig.run.registry.ListCount; ++i) {
      texts.emplace_back(rig.run.registry.ListText[i]);
    }
    return texts;
  }
  std::vector<int> RecordNumbers() const {
    std::vector<int> numbers;
    for (int i = 1; i <= rig.run.registry.ListCount; ++i) {
      numbers.push_back(rig.run.registry.ListRecordNo[i]);
    }
    return numbers;
  }
  test::TestRig rig;
  // Refers to the rig's registry, so it must be declared after rig: members are initialised in the
  // order of their declaration.
  Registry& registry = rig.run.registry;
};

// A long registry is read in pieces: records on both sides of every seam, and a
// partial last record, read as they would one at a time.
TEST_F(RegistryTest, ALongRegistryReadsTheSameAcrossEveryPieceOfIt) {
  // Record numbers count from 1. The players lie on both sides of 4096 and 8192, and the directory
  // and local player records just after 4096, so a record lost, doubled or shifted between two
  // pieces shows up as a wrong name or number.
  std::vector<std::string> records(9000, RegistryRecord("XFILLER"));
  auto record = [&](int record_no) -> std::string& { return records[record_no - 1]; };
  const std::vector<int> players = {4095, 4096, 4097, 8192, 8193};
  for (const int n : players)
    record(n) = Player('N', "P" + std::to_string(n));
  record(4098) = RegistryRecord("P\\SEAM\\");
  record(8999) = RegistryRecord("P\\LAST\\");
  record(4100) = RegistryRecord("AAT SEAM");
  std::string bytes;
  for (const std::string& record : records)
    bytes += record;
  // 9 characters and 32 blanks make the 41 bytes. The fragment becomes record 9001, and its name
  // is filled up with blanks to 25 characters like the others.
  bytes += "RNPARTIAL" + Blanks(32);  // 41 bytes: more than half a record counts as one
  Store(bytes);

  LoadPlayerList(rig.run.platform.drive, rig.run.registry);
  std::vector<std::string> expected;
  for (const int n : players)
    expected.push_back("P" + std::to_string(n) + Blanks(20));
  expected.push_back("PARTIAL" + Blanks(18));
  EXPECT_EQ(Listed(), expected);
  EXPECT_EQ(RecordNumbers(), (std::vector<int>{4095, 4096, 4097, 8192, 8193, 9001}));
  LoadDirectorySettings(rig.run.platform.drive, rig.run.registry);
  EXPECT_EQ(registry.PictureDir, "\\LAST\\");
  ReadLocalPlayer(rig.run.platform.drive, rig.run.registry);
  EXPECT_EQ(registry.LocalPlayerName, "AT SEAM" + Blanks(18));
}

TEST_F(RegistryTest, AMissingFileIsCreatedEmptyAndReadsAsNoRecords) {
  // Old values show that reading a file without records sets both texts to blanks, rather than
  // leaving them as they were.
  registry.SoundOption = "stale";
  registry.LocalPlayerName = "stale";
  ReadSoundOption(rig.run.platform.drive, rig.run.registry);
  ReadLocalPlayer(rig.run.platform.drive, rig.run.registry);
  EXPECT_EQ(registry.SoundOption, Blanks(25));
  EXPECT_EQ(registry.LocalPlayerName, Blanks(25));
  ASSERT_TRUE(std::filesystem::exists(RegistryFile()));
  EXPECT_EQ(std::filesystem::file_size(RegistryFile()), 0u);

  LoadPlayerList(rig.run.platform.drive, rig.run.registry);
  EXPECT_EQ(registry.ListCount, 0);
  // Clearing covers the whole room of the list kind at its own width: 100 names of 25, 110
  // pictures of 25 + 1 + 8 = 34, and board lines of 62. The picture directory has no fixed width
  // and stays empty.
  EXPECT_EQ(registry.ListText[1], Blanks(25));
  EXPECT_EQ(registry.ListText[100], Blanks(25));
  EXPECT_EQ(registry.ListRecordNo[1], 0);
  LoadPictureList(rig.run.platform.drive, rig.run.registry);
  EXPECT_EQ(registry.ListText[110], Blanks(34));
  LoadBoardList(rig.run.platform.drive, rig.run.registry);
  EXPECT_EQ(registry.ListText[1], Blanks(62));
  EXPECT_EQ(registry.ListKind[1], ' ');
  LoadDirectorySettings(rig.run.platform.drive, rig.run.registry);
  EXPECT_EQ(registry.PictureDir, "");
}

TEST_F(RegistryTest, NoTruvFolderEndsTheRunWithAFileError) {
  // remove deletes a folder only if it is empty, which holds as nothing was stored. A missing file
  // is created when it is read, but a missing folder must not be, as the last check shows.
  std::filesystem::remove(rig.drive_dir() / "TRUV");
  const RunEnd end =
      rig.ExpectEnd([&] { ReadLocalPlayer(rig.run.platform.drive, rig.run.registry); });
  EXPECT_EQ(end.exit_code(), 1);
  EXPECT_EQ(end.message(), "truv: \\TRUV\\TRUV-CFG.DAT: path not found");
  EXPECT_FALSE(std::filesystem::exists(rig.drive_dir() / "TRUV"));
}

TEST_F(RegistryTest, ARegistryThatIsAFolderEndsTheRunWithAFileError) {
  // Creates a folder under the file's own name, so the path exists but cannot be read as a
  // registry.
  std::filesystem::create_directories(RegistryFile());
  const RunEnd end =
      rig.ExpectEnd([&] { LoadPlayerList(rig.run.platform.drive, rig.run.registry); });
  EXPECT_EQ(end.exit_code(), 1);
  // Only the start of the message is compared; the reason after the path is left open.
  EXPECT_EQ(end.message().rfind("truv: \\TRUV\\TRUV-CFG.DAT: ", 0), 0u);
}

TEST_F(RegistryTest, TheFirstARecordNamesTheLocalPlayer) {
  // Records of other types before the first A record are passed over, and the second A record has
  // no effect. The type letter is not part of the name.
  Store(RegistryRecord("XNOT A PLAYER") + RegistryRecord("AMARY ANN SMITH") +
        RegistryRecord("AJOHN") + Player('N', "BOB"));
  ReadLocalPlayer(rig.run.platform.drive, rig.run.registry);
  EXPECT_EQ(registry.LocalPlayerName, "MARY ANN SMITH" + Blanks(11));
}

TEST_F(RegistryTest, TheLocalPlayerNameIsTwentyFiveCharactersAndNoMore) {
  // The record goes on after the name with "TAIL", so reading to the end of the record instead of
  // 25 characters would show here.
  Store(RegistryRecord("A" + std::string(25, 'N') + "TAIL"));
  ReadLocalPlayer(rig.run.platform.drive, rig.run.registry);
  EXPECT_EQ(registry.LocalPlayerName, std::string(25, 'N'));
}

TEST_F(RegistryTest, TheSoundOptionIsTheFirstORecordAsStored) {
  struct Case {
    std::string text;
  };
  const std::vector<Case> cases = {{"ON"}, {"OFF"}, {"on"}, {"MONO"}, {"SOUND ON PLEASE"}};
  for (const Case& c : cases) {
    // The option is not checked or changed: "on" stays in small letters and "MONO" is kept as it
    // is. The second O record must not replace the first.
    Store(RegistryRecord("AME") + RegistryRecord("O" + c.text) + RegistryRecord("OSECOND"));
    ReadSoundOption(rig.run.platform.drive, rig.run.registry);
    EXPECT_EQ(registry.SoundOption, c.text + Blanks(25 - c.text.size())) << c.text;
  }
}

TEST_F(RegistryTest, TheLastPRecordGivesThePictureDirectory) {
  Store(RegistryRecord("P\\FIRST\\") + RegistryRecord("L LOG   ") + RegistryRecord("P\\PICS\\  ") +
        RegistryRecord("MMAIL") + RegistryRecord("QQUEUE") + RegistryRecord("LLOG2"));
  LoadDirectorySettings(rig.run.platform.drive, rig.run.registry);
  EXPECT_EQ(registry.PictureDir, "\\PICS\\");
  EXPECT_EQ(registry.LText, "LOG2");
  EXPECT_EQ(registry.MText, "MAIL");
  EXPECT_EQ(registry.QText, "QUEUE");
}

TEST_F(RegistryTest, AFileWithoutAPRecordKeepsTheDirectoryLoadedBefore) {
  Store(RegistryRecord("P\\PICS\\"));
  LoadDirectorySettings(rig.run.platform.drive, rig.run.registry);
  // The second file has no P record, so the directory of the first load stays, while the M text is
  // taken from the new file. A blank local player or sound option shows the other rule: those are
  // reset.
  Store(RegistryRecord("AME") + RegistryRecord("MMAIL"));
  LoadDirectorySettings(rig.run.platform.drive, rig.run.registry);
  EXPECT_EQ(registry.PictureDir, "\\PICS\\");
  EXPECT_EQ(registry.MText, "MAIL");
}

TEST_F(RegistryTest, ThePlayerListHoldsTheListedRRecordsInFileOrder) {
  // Of these eight records, 1, 5 and 8 are listed. Status 'n' is not 'N', and the picture record
  // has status 'N' but another type. The record numbers count the skipped records too, as they
  // must point into the file.
  Store(Player('N', "ALICE") + RegistryRecord("AALICE") + Player('Y', "GONE") + Player('X', "ODD") +
        Player('N', "BOB") + Picture('N', "CAROL", "CAROL") + Player('n', "LOWER") +
        Player('N', "CAROL"));
  LoadPlayerList(rig.run.platform.drive, rig.run.registry);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"ALICE" + Blanks(20), "BOB" + Blanks(22),
                                                "CAROL" + Blanks(20)}));
  EXPECT_EQ(RecordNumbers(), (std::vector<int>{1, 5, 8}));
  EXPECT_EQ(registry.ListText[4], Blanks(25));
  EXPECT_EQ(registry.ListRecordNo[4], 0);
}

TEST_F(RegistryTest, APictureEntryIsTheNameAFullStopAndTheBaseName) {
  // The name is filled up to 25 characters before the full stop and the base name to 8 after it,
  // so an empty base name still gives an entry of 34 characters.
  Store(Picture('N', "MARY", "MARYPIC") + Picture('Y', "OLD", "OLDPIC") + Player('N', "MARY") +
        Picture('N', "JOHN", ""));
  LoadPictureList(rig.run.platform.drive, rig.run.registry);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"MARY" + Blanks(21) + ".MARYPIC ",
                                                "JOHN" + Blanks(21) + "." + Blanks(8)}));
  EXPECT_EQ(RecordNumbers(), (std::vector<int>{1, 4}));
}

TEST_F(RegistryTest, ABoardLineHoldsTheColumnsWithTheDescriptionInSentenceCase) {
  // Records of both kinds go into one list and ListKind tells them apart. The blanks inside a
  // field are kept, so "  9" stays at the right of its column. Only the first letter of a
  // description becomes a capital: "iNTER nAT 2" turns into "Inter nat 2".
  Store(Board('E', 'N', "MYBOARD", "QWK", "A1 ", "PKZIP", "PKUNZIP", "LOCAL BBS 24H") +
        Board('T', 'N', "FARAWAY", "BLUEWAVE", "  9", "ARJ", "ARJX", "iNTER nAT 2") +
        Board('E', 'Y', "DELETED", "QWK", "ZZZ", "", "", "") + RegistryRecord("RNNOT A BOARD"));
  LoadBoardList(rig.run.platform.drive, rig.run.registry);
  ASSERT_EQ(registry.ListCount, 2);
  EXPECT_EQ(registry.ListText[1], "MYBOARD  QWK        A1  PKZIP    PKUNZIP  Local bbs 24h       ");
  EXPECT_EQ(registry.ListText[2], "FARAWAY  BLUEWAVE     9 ARJ      ARJX     Inter nat 2         ");
  EXPECT_EQ(registry.ListText[1].size(), 62u);
  EXPECT_EQ(registry.ListKind[1], 'E');
  EXPECT_EQ(registry.ListKind[2], 'T');
  EXPECT_EQ(registry.ListKind[3], ' ');
  EXPECT_EQ(RecordNumbers(), (std::vector<int>{1, 2}));
  EXPECT_EQ(registry.ListText[3], Blanks(62));
}

TEST_F(RegistryTest, LoadingAListReplacesTheOneBefore) {
  // The picture list fills all 110 places, ten more than a player list can hold. The one player
  // loaded after it must leave neither text nor record number behind in the second place.
  std::string file;
  for (int i = 1; i <= 110; ++i)
    file += Picture('N', "P" + std::to_string(i), "X");
  file += Player('N', "ONLY");
  Store(file);
  LoadPictureList(rig.run.platform.drive, rig.run.registry);
  ASSERT_EQ(registry.ListCount, 110);
  LoadPlayerList(rig.run.platform.drive, rig.run.registry);
  EXPECT_EQ(Listed(), std::vector<std::string>{"ONLY" + Blanks(21)});
  EXPECT_EQ(registry.ListText[2], Blanks(25));
  EXPECT_EQ(registry.ListRecordNo[2], 0);
}

TEST_F(RegistryTest, EntriesAfterTheLimitAreNotLoaded) {
  struct Case {
    char type;
    int limit;
    void (*load)(const truv::DosDrive&, truv::Registry&);
  };
  const std::vector<Case> cases = {
      {'R', 100, LoadPlayerList}, {'C', 110, LoadPictureList}, {'E', 100, LoadBoardList}};
  for (const Case& c : cases) {
    std::string file;
    for (int i = 1; i <= c.limit + 5; ++i) {
      // The first "N" is the status and the second starts the name, so the same text makes a
      // listed record for all three types.
      file += RegistryRecord(std::string(1, c.type) + "N" + "N" + std::to_string(i));
    }
    Store(file);
    c.load(rig.run.platform.drive, rig.run.registry);
    EXPECT_EQ(registry.ListCount, c.limit) << c.type;
    // The last entry being record 100 or 110 shows that the first records are kept and the five
    // after them dropped.
    EXPECT_EQ(registry.ListRecordNo[c.limit], c.limit) << c.type;
  }
}

TEST_F(RegistryTest, TheRecordCountRoundsTheLengthHalfToEven) {
  struct Case {
    std::size_t full_records;
    std::size_t tail_bytes;
    bool tail_counts;
  };
  // 120 bytes count 2, 200 count 2, 280 count 4, 130 count 2, 110 count 1.
  const std::vector<Case> cases = {
      {1, 40, true}, {2, 40, false}, {3, 40, true}, {1, 50, true}, {1, 30, false}};
  for (const Case& c : cases) {
    std::string file;
    for (std::size_t i = 0; i < c.full_records; ++i)
      file += Player('N', "FULL");
    // Even the 30-byte piece holds type, status and the 25 characters of the name, so whether
    // "TAIL" is listed depends on the record count alone.
    file += Player('N', "TAIL").substr(0, c.tail_bytes);
    Store(file);
    LoadPlayerList(rig.run.platform.drive, rig.run.registry);
    // A tail of exactly half a record counts after an odd number of full records: 120 / 80 = 1.5
    // gives 2, but 200 / 80 = 2.5 also gives 2.
    const int expected = static_cast<int>(c.full_records) + (c.tail_counts ? 1 : 0);
    EXPECT_EQ(registry.ListCount, expected) << file.size() << " bytes";
    EXPECT_EQ(registry.ListText[expected], (c.tail_counts ? "TAIL" : "FULL") + Blanks(21));
  }
}

TEST_F(RegistryTest, TheMissingBytesOfAPartialLastRecordReadAsBlanks) {
  // The directory has 39 characters, so with its type letter it fills the 40 bytes stored. The
  // file is 120 bytes long, which counts as two records, and the directory must come back
  // complete, without the blanks read after it.
  const std::string dir = "\\" + std::string(37, 'D') + "\\";
  Store(RegistryRecord("AME") + ("P" + dir).substr(0, 40));
  LoadDirectorySettings(rig.run.platform.drive, rig.run.registry);
  EXPECT_EQ(registry.PictureDir, dir.substr(0, 39));

  // The cut at 40 bytes falls after the first letter of the description. The line keeps its full
  // width, with 19 blanks after the "D".
  Store(RegistryRecord("AME") +
        Board('T', 'N', "SHORT", "QWK", "ABC", "PK", "UNPK", "DESCRIPTION").substr(0, 40));
  LoadBoardList(rig.run.platform.drive, rig.run.registry);
  ASSERT_EQ(registry.ListCount, 1);
  EXPECT_EQ(registry.ListText[1], "SHORT    QWK        ABC PK       UNPK     D                   ");
}

// The run keeps the records it read while the file stays the same: whatever
// changes the file, here or in another process, is read at the next look.
TEST_F(RegistryTest, EveryChangeOfTheFileIsReadBetweenTwoReadsOfOneRun) {
  namespace fs = std::filesystem;
  const struct {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> listed;
  } cases[] = {
      {"written in place, the same length",
       [&] {
         // Both records are 80 bytes long, so the length cannot give the change away. Moving the
         // time forward makes the two versions differ even if both were written within one tick.
         Store(Player('N', "BORA"));
         // As a clock of coarse ticks shows it, at the latest.
         fs::last_write_time(RegistryFile(), fs::last_write_time(RegistryFile()) + 1s);
       },
       {"BORA" + Blanks(21)}},
      {"replaced",
       [&] {
         // The new content is prepared under another name and renamed over the registry, so the
         // path then leads to a different file.
         test::WriteFile(rig.drive_dir() / "NEW.DAT", Player('N', "BORIS"));
         fs::rename(rig.drive_dir() / "NEW.DAT", RegistryFile());
       },
       {"BORIS" + Blanks(20)}},
      {"grown",
       [&] { Store(Player('N', "ANNA") + Player('N', "CAROL")); },
       {"ANNA" + Blanks(21), "CAROL" + Blanks(20)}},
      {"written in place by the run",
       [&] { RenameValidPlayer(rig.run.platform.drive, 1, "ZED"); },
       {"ZED" + Blanks(22)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The link of the case before must go first, since create_hard_link fails if the name exists.
    fs::remove(rig.drive_dir() / "SENT.DAT");
    Store(Player('N', "ANNA"));
    // The second name keeps the old file in existence when the "replaced" case renames another one
    // over the registry.
    fs::create_hard_link(RegistryFile(), rig.drive_dir() / "SENT.DAT");
    LoadPlayerList(rig.run.platform.drive, rig.run.registry);
    // This first load gives the run records to keep. Without it, the second load would read the
    // file in any case and the test would show nothing.
    ASSERT_EQ(Listed(), std::vector<std::string>{"ANNA" + Blanks(21)});
    c.change();
    LoadPlayerList(rig.run.platform.drive, rig.run.registry);
    EXPECT_EQ(Listed(), c.listed);
  }
}

TEST_F(RegistryTest, AddingToAnEmptyRegistryWritesOneWholeRecord) {
  // Nothing was stored before, so the new player becomes record 1 of the file.
  AddValidPlayer(rig.run.platform.drive, "NEWCOMER");
  EXPECT_EQ(Stored(), Player('N', "NEWCOMER"));
}

TEST_F(RegistryTest, AddingAppendsAfterTheLastRecordAndLeavesTheOthers) {
  const std::string before = RegistryRecord("O ON") + RegistryRecord("AME") + Player('N', "ALICE") +
                             Picture('N', "ALICE", "ALI") + RegistryRecord("P\\PICS\\") +
                             Board('E', 'N', "B", "QWK", "123", "", "", "");
  // The new record goes to the end whatever types come before it, and none of the earlier bytes
  // may change.
  Store(before);
  AddValidPlayer(rig.run.platform.drive, "BOB");
  EXPECT_EQ(Stored(), before + Player('N', "BOB"));
}

// The record count rounds the length, half to even; the new record is number count + 1.
// A fragment too short to count is overwritten, a gap before the new record is blank.
TEST_F(RegistryTest, AddingToAFileOfPartialLengthWritesRecordCountPlusOne) {
  struct Case {
    std::size_t length;
    std::size_t record_offset;
  };
  const std::vector<Case> cases = {{120, 160}, {200, 160}, {280, 320}, {130, 160}, {110, 80}};
  for (const Case& c : cases) {
    std::string before;
    // The filling consists of board records, so after the add the player list holds the new name
    // alone and ListCount must be 1.
    while (before.size() < c.length)
      before += Board('E', 'N', "B", "QWK", "123", "", "", "X");
    before.resize(c.length);
    Store(before);
    AddValidPlayer(rig.run.platform.drive, "NEWCOMER");
    const std::string after = Stored();
    // Bytes are kept up to the old end or the start of the new record, whichever comes first. For
    // 120 bytes that is 120, followed by 40 blanks up to 160; for 200 bytes it is 160, with no
    // gap, as the last 40 bytes are overwritten.
    const std::size_t kept = std::min(c.length, c.record_offset);
    // Must stop the test on failure: substr throws if the file is shorter than the offset asked
    // for.
    ASSERT_EQ(after.size(), c.record_offset + 80) << c.length;
    EXPECT_EQ(after.substr(0, kept), before.substr(0, kept)) << c.length;
    EXPECT_EQ(after.substr(kept, c.record_offset - kept), Blanks(c.record_offset - kept))
        << c.length;
    EXPECT_EQ(after.substr(c.record_offset), Player('N', "NEWCOMER")) << c.length;
    LoadPlayerList(rig.run.platform.drive, rig.run.registry);
    ASSERT_EQ(registry.ListCount, 1) << c.length;
    // An offset of 160 means record 160 / 80 + 1 = 3.
    EXPECT_EQ(registry.ListRecordNo[1], static_cast<int>(c.record_offset / 80 + 1)) << c.length;
  }
}

TEST_F(RegistryTest, RenamingRewritesTheWholeRecordAndNothingElse) {
  // The old name is filled up to 25 characters, so "KEEPME" stands behind the name field. The
  // rename must blank it, because it writes a whole new record.
  const std::string tail_garbage = "R" + std::string("N") + "OLD NAME" + Blanks(17) + "KEEPME";
  Store(RegistryRecord("AME") + RegistryRecord(tail_garbage) + RegistryRecord("P\\PICS\\"));
  // The name is cut after 25 characters, in the middle of "twenty". Small letters are stored as
  // given here; the capitals seen in the player list tests are not made by this function.
  RenameValidPlayer(rig.run.platform.drive, 2, "new name, longer than twenty-five");
  EXPECT_EQ(Stored(), RegistryRecord("AME") + Player('N', "new name, longer than twe") +
                          RegistryRecord("P\\PICS\\"));
}

TEST_F(RegistryTest, DeletingKeepsTheNameAndMarksTheRecordY) {
  // "EXTRA" stands behind the 25 characters of the name and is lost when the record is rewritten,
  // while the name stays. The deleted record keeps its place, so the records after it keep their
  // numbers.
  Store(Player('N', "ALICE") + RegistryRecord("RNBOB" + Blanks(22) + "EXTRA") +
        Player('N', "CAROL"));
  DeleteValidPlayer(rig.run.platform.drive, 2);
  EXPECT_EQ(Stored(), Player('N', "ALICE") + Player('Y', "BOB") + Player('N', "CAROL"));
  LoadPlayerList(rig.run.platform.drive, rig.run.registry);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"ALICE" + Blanks(20), "CAROL" + Blanks(20)}));
}

TEST_F(RegistryTest, ADeletedPlaceIsNeverReused) {
  Store(RegistryRecord("AME"));
  AddValidPlayer(rig.run.platform.drive, "ALICE");
  AddValidPlayer(rig.run.platform.drive, "BOB");
  LoadPlayerList(rig.run.platform.drive, rig.run.registry);
  ASSERT_EQ(RecordNumbers(), (std::vector<int>{2, 3}));
  // ALICE is record 2 and BOB record 3. After the delete, CAROL goes to record 4 and not into the
  // free place.
  DeleteValidPlayer(rig.run.platform.drive, registry.ListRecordNo[1]);
  AddValidPlayer(rig.run.platform.drive, "CAROL");
  // The list must be loaded again before its numbers are used: only now is the second entry CAROL
  // with record 4. In the old list it was BOB with record 3.
  LoadPlayerList(rig.run.platform.drive, rig.run.registry);
  RenameValidPlayer(rig.run.platform.drive, registry.ListRecordNo[2], "CAROLINE");
  EXPECT_EQ(Stored(), RegistryRecord("AME") + Player('Y', "ALICE") + Player('N', "BOB") +
                          Player('N', "CAROLINE"));
  LoadPlayerList(rig.run.platform.drive, rig.run.registry);
  EXPECT_EQ(RecordNumbers(), (std::vector<int>{3, 4}));
}

TEST_F(RegistryTest, RecordNumbersOutsideTheFileWriteNothing) {
  const std::string before = RegistryRecord("AME") + Player('N', "ALICE");
  Store(before);
  // The file has two records. Number 3 is the place where an add would write, so it shows that
  // rename and delete do not make the file longer.
  for (const int record_no : {0, -1, 3, 1000}) {
    RenameValidPlayer(rig.run.platform.drive, record_no, "INTRUDER");
    DeleteValidPlayer(rig.run.platform.drive, record_no);
    EXPECT_EQ(Stored(), before) << record_no;
  }
}

TEST_F(RegistryTest, ReadersNeverChangeTheFile) {
  // The seven bytes at the end are no whole record, and reading must not fill them up or cut them
  // off.
  const std::string before = RegistryRecord("O ON") + RegistryRecord("AME") + Player('N', "ALICE") +
                             Picture('N', "ALICE", "ALI") + RegistryRecord("P\\PICS\\") +
                             Board('T', 'N', "B", "QWK", "123", "", "", "") + "PARTIAL";
  Store(before);
  ReadSoundOption(rig.run.platform.drive, rig.run.registry);
  ReadLocalPlayer(rig.run.platform.drive, rig.run.registry);
  LoadPlayerList(rig.run.platform.drive, rig.run.registry);
  LoadPictureList(rig.run.platform.drive, rig.run.registry);
  LoadDirectorySettings(rig.run.platform.drive, rig.run.registry);
  LoadBoardList(rig.run.platform.drive, rig.run.registry);
  EXPECT_EQ(Stored(), before);
}

// On a drive in memory the run keeps its records while the drive is unchanged;
// a change made outside the run, by the files or by another drive over them, is
// read at the next look.
TEST(RegistryInMemoryTest, EveryChangeOfTheFilesIsReadBetweenTwoReadsOfOneRun) {
  const std::filesystem::path drive_dir = "/drive";
  const std::filesystem::path file = drive_dir / "TRUV" / "TRUV-CFG.DAT";
  const std::string bora = Player('N', "BORA");
  // The span points into bora without copying it, so bora must stay alive and unchanged while the
  // cases run.
  const std::span<const std::uint8_t> bora_bytes(reinterpret_cast<const std::uint8_t*>(bora.data()),
                                                 bora.size());
  struct Case {
    const char* what;
    std::function<void(MemoryFiles&)> change;
    std::string listed;
  };
  const Case cases[] = {
      {"nothing", [](MemoryFiles&) {}, "ANNA"},
      {"put again, the same length", [&](MemoryFiles& files) { files.Put(file, bora); }, "BORA"},
      {"written in place by another drive",
       [&](MemoryFiles& files) {
         // A second drive over the same files makes the change, so the first drive takes no part
         // in it. Offset 0 and an equal length mean that the record is overwritten where it
         // stands.
         DosDrive other(drive_dir, drive_dir);
         other.KeepFilesIn(&files);
         StoreBytesSafely(other, "\\TRUV\\TRUV-CFG.DAT", 0, bora_bytes);
       },
       "BORA"},
  };
  for (const Case& c : cases) {
    // Declared before the drive that is given its address, so it is destroyed after it.
    MemoryFiles files;
    files.Put(file, Player('N', "ANNA"));
    DosDrive drive(drive_dir, drive_dir);
    drive.KeepFilesIn(&files);
    Registry registry;
    LoadPlayerList(drive, registry);
    c.change(files);
    LoadPlayerList(drive, registry);
    // A count of 1 also rules out that the second load added its entry to the list of the first.
    ASSERT_EQ(registry.ListCount, 1) << c.what;
    EXPECT_EQ(registry.ListText[1], c.listed + Blanks(21)) << c.what;
  }
}

// The list's texts are kept in place, so a clear must leave no byte of a longer
// list behind, and no text may run past an entry's room.
TEST(ListTextsTest, ClearsSetsAndAppendsWithinAnEntry) {
  ListTexts texts;
  const std::string longest(ListTexts::kEntryBytes, 'B');
  // Entries 1 and 110 are filled to the last byte, one inside and one outside the range cleared
  // next, so leftovers would show in both.
  texts.Set(1, longest);
  texts.Set(110, longest);
  // Entries 1 to 100 become 25 blanks, and those after them, up to 110, become empty.
  texts.Clear(100, 25);
  EXPECT_EQ(texts[1], Blanks(25));
  EXPECT_EQ(texts[100], Blanks(25));
  EXPECT_EQ(texts[101], "");
  EXPECT_EQ(texts[110], "");

  struct Case {
    std::string set;
    std::string appended;
    std::string expected;
  };
  // The text set and the text appended share one limit, kEntryBytes. With two bytes free, "XYZ"
  // adds "XY"; with none free, nothing is added; and a text set too long loses its end.
  const Case cases[] = {
      {"ANNA", ".FACE", "ANNA.FACE"}, {"", "", ""},
      {longest + "CUT", "", longest}, {longest.substr(2), "XYZ", longest.substr(2) + "XY"},
      {longest, "X", longest},
  };
  for (const Case& c : cases) {
    // The cases reuse entry 7, so the empty case after "ANNA.FACE" also shows that Set removes the
    // text that was there.
    texts.Set(7, c.set);
    texts.Append(7, c.appended);
    EXPECT_EQ(texts[7], c.expected) << c.set << " + " << c.appended;
  }
}

}  // namespace
}  // namespace truv
