/*
 * Checks how a new mail game is set up from an incoming record and a registry file on a test
 * drive. ReadInRecord loads the record into run.mail, and StartMailGame then asks for the player
 * count, the opponents and the board, fills run.game and writes the packet name and board code
 * back into the incoming file. Files and keys must be in place before these two calls, and the
 * calls must keep that order. Leaving a list without a choice ends the run before anything is
 * written. The last test checks by itself how a packet name is formed from a board line.
 */
#include "mail/new_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/board.h"
#include "mail/exchange.h"
#include "screen/geometry.h"
#include "support/record_bytes.h"
#include "support/test_rig.h"

namespace truv {
namespace {

using test::RegistryRecord;

// Sets the exact width both ways: shorter text gets spaces, longer text is cut, so a field cannot
// push its neighbours out of place.
std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  padded.resize(width, ' ');
  return padded;
}

// Fixed columns after "EN": 8 for the name, 10 for the format and 3 for the code. A code such as "
// 7 " keeps its spaces.
std::string BoardRec(std::string_view name, std::string_view format, std::string_view code) {
  return RegistryRecord("EN" + Padded(name, 8) + Padded(format, 10) + Padded(code, 3) +
                        "PKZIP   PKUNZIP " + "A BOARD");
}

// An incoming record of 1,676 bytes with the fields the companion program fills in.
std::string InRecord(std::string_view status, std::string_view sender, std::string_view text) {
  // The z filler makes a write outside the known fields visible. Each replacement has the length
  // of its field, so the size stays 1676 and the board code at 1673 fills the last three bytes.
  std::string record(1676, 'z');
  record.replace(0, 12, "OLDPACK.QWK ");
  record.replace(40, 25, Padded(status, 25));
  record.replace(65, 25, Padded(sender, 25));
  record.replace(146, 1500, Padded(text, 1500));
  record.replace(1673, 3, "OLD");
  return record;
}

// The list order is ALICE, BOB, ME, CAROL, and the key scripts count their Downs by it. ME is both
// the local player, from the first record, and row 3 of the list, which lets a test choose the
// same player twice.
const std::string kDefaultRegistry = RegistryRecord("AME") + RegistryRecord("RNALICE") +
                                     RegistryRecord("RNBOB") + RegistryRecord("RNME") +
                                     RegistryRecord("RNCAROL") + BoardRec("MYBOARD", "QWK", " 7 ") +
                                     BoardRec("OTHER", "BLUEWAVE", "B12");

class NewGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.MakeTruvFolder();
    Registry(kDefaultRegistry);
    Incoming(InRecord("NEW GAME", "SYSOP", "GAME FROM THE BOARD"));
  }
  void Registry(const std::string& bytes) {
    registry_bytes = bytes;
    test::WriteFile(rig.drive_dir() / "TRUV" / "TRUV-CFG.DAT", bytes);
  }
  void Incoming(const std::string& bytes) {
    incoming_bytes = bytes;
    test::WriteFile(InFile(), bytes);
  }
  std::filesystem::path InFile() const { return rig.drive_dir() / "TRUV" / "TRUV-IN.DAT"; }
  void Start(std::string_view keys) {
    rig.Keys(keys);
    ReadInRecord(rig.run.platform.drive, rig.run.mail);
    StartMailGame(rig.run);
  }
  bool Logged(const std::string& line) const {
    for (const std::string& l : rig.text_log.lines()) {
      if (l == line)
        return true;
    }
    return false;
  }
  int TimesLogged(const std::string& line) const {
    int times = 0;
    for (const std::string& l : rig.text_log.lines())
      times += l == line ? 1 : 0;
    return times;
  }
  // Compares with the bytes last stored through Registry and Incoming, so a test that writes these
  // files in another way cannot use it.
  void ExpectNothingWritten() const {
    EXPECT_EQ(test::ReadFile(InFile()), incoming_bytes);
    EXPECT_EQ(test::ReadFile(rig.drive_dir() / "TRUV" / "TRUV-CFG.DAT"), registry_bytes);
    EXPECT_FALSE(std::filesystem::exists(rig.drive_dir() / "TRUV" / "TRUV-OUT.DAT"));
  }
  test::TestRig rig{"C:\\TRUV\\"};
  std::string registry_bytes;
  std::string incoming_bytes;
};

// The three Enters accept the default count of 2, the first player and the first board. Index 0 of
// the arrays is unused. Slots 3 and 4 do not take part, yet their entered flags are Y and their
// names are 25 spaces.
TEST_F(NewGameTest, EnterEverywhereGivesATwoPlayerGameAgainstTheFirstListedPlayer) {
  Start("Enter Enter Enter");
  const Game& game = rig.run.game;
  EXPECT_EQ(game.PlayerName[1], "ME");
  EXPECT_EQ(game.PlayerName[2], "ALICE");
  EXPECT_EQ(game.PlayerName[3], std::string(25, ' '));
  EXPECT_EQ(game.TakingPart, (std::array<int, 5>{0, 1, 1, 0, 0}));
  EXPECT_EQ(game.EnteredFlag, (std::array<char, 5>{0, 'Y', 'Y', 'Y', 'Y'}));
  EXPECT_EQ(game.PlayerColour, (std::array<int, 6>{0, 12, 14, 10, 11, 5}));
  EXPECT_EQ(game.Board[4], "   12   ");
  EXPECT_EQ(game.Board[5], "   21   ");
  EXPECT_EQ(game.CounterCount, 4);
}

// Comparing all 1676 bytes shows that status, sender, text and filler come through unchanged.
TEST_F(NewGameTest, TheIncomingRecordGetsOnlyThePacketNameAndTheBoardCode) {
  Start("Enter Enter Enter");
  std::string expected = incoming_bytes;
  expected.replace(0, 12, "MYBOARD.QWK ");
  expected.replace(1673, 3, " 7 ");
  EXPECT_EQ(test::ReadFile(InFile()), expected);
  EXPECT_FALSE(std::filesystem::exists(rig.drive_dir() / "TRUV" / "TRUV-OUT.DAT"));
}

TEST_F(NewGameTest, TheSecondBoardGivesItsOwnPacketNameAndCode) {
  Start("Enter Enter Down Enter");
  const std::string stored = test::ReadFile(InFile());
  EXPECT_EQ(stored.substr(0, 12), "OTHER.NEW   ");
  EXPECT_EQ(stored.substr(1673, 3), "B12");
  EXPECT_EQ(stored.substr(40, 25), Padded("NEW GAME", 25));
}

// X, 5 and 0 are refused and 3 is taken, so the question appears four times. The list for player 3
// opens at the top again, where one Down reaches BOB. Three players start with two counters each,
// 6 in all.
TEST_F(NewGameTest, TheCountQuestionComesAgainUntilItIsAnswered) {
  Start("X 5 0 3 Enter Down Enter Enter");
  EXPECT_EQ(TimesLogged("22 3 14 New game, how many players? 2, 3 or 4" + std::string(12, ' ')), 4);
  EXPECT_TRUE(Logged("23 3 14 (Enter for 2)"));
  EXPECT_EQ(rig.run.game.PlayerName[2], "ALICE");
  EXPECT_EQ(rig.run.game.PlayerName[3], "BOB");
  EXPECT_EQ(rig.run.game.CounterCount, 6);
}

// CAROL needs three Downs because ME keeps row 3. Player 1 is not asked for, as that name comes
// from the registry.
TEST_F(NewGameTest, OpponentsAreAskedForUpToThePlayerCountOnly) {
  struct Case {
    std::string keys;
    int count;
  };
  const std::vector<Case> cases = {
      {"2 Enter Enter", 2},
      {"3 Enter Down Enter Enter", 3},
      {"4 Enter Down Enter Down Down Down Enter Enter", 4},
  };
  for (const Case& c : cases) {
    test::TestRig fresh{"C:\\TRUV\\"};
    fresh.MakeTruvFolder();
    test::WriteFile(fresh.drive_dir() / "TRUV" / "TRUV-CFG.DAT", kDefaultRegistry);
    test::WriteFile(fresh.drive_dir() / "TRUV" / "TRUV-IN.DAT", InRecord("NEW GAME", "S", "T"));
    fresh.Keys(c.keys);
    ReadInRecord(fresh.run.platform.drive, fresh.run.mail);
    StartMailGame(fresh.run);
    const std::vector<std::string> names = {"", "ME", "ALICE", "BOB", "CAROL"};
    for (int player = 1; player <= 4; ++player) {
      const bool in_game = player <= c.count;
      EXPECT_EQ(fresh.run.game.TakingPart[player], in_game ? 1 : 0) << c.keys;
      EXPECT_EQ(fresh.run.game.PlayerName[player],
                in_game ? names[static_cast<std::size_t>(player)] : std::string(25, ' '))
          << c.keys;
      bool asked = false;
      const std::string caption =
          "22 20 13 " + std::string(10, ' ') + "Enter Player " + std::to_string(player) + "'s Name";
      for (const std::string& line : fresh.text_log.lines())
        asked = asked || line == caption;
      EXPECT_EQ(asked, player >= 2 && in_game) << c.keys << " player " << player;
    }
  }
}

// Each warning takes one Space and the list then opens at its first row: after ME is refused, a
// plain Enter picks ALICE, and after ALICE is refused, one Down reaches BOB.
TEST_F(NewGameTest, ChoosingAPlayerAlreadyInTheGameBringsTheWarningAndTheListAgain) {
  // Row 3 of the list is ME, the local player; then ALICE for player 2 and again for 3.
  Start("3 Down Down Enter Space Enter Enter Space Down Enter Enter");
  EXPECT_EQ(TimesLogged("22 3 14 Warning!  Player has been entered, any key"), 2);
  EXPECT_EQ(rig.run.game.PlayerName[1], "ME");
  EXPECT_EQ(rig.run.game.PlayerName[2], "ALICE");
  EXPECT_EQ(rig.run.game.PlayerName[3], "BOB");
}

TEST_F(NewGameTest, LeavingAListWithoutAChoiceEndsTheRunWritingNothing) {
  // The later scripts have already chosen a count and opponents, so they show that nothing is
  // stored until the board is chosen too.
  const std::vector<std::string> cases = {
      "Enter Esc",              // the player list left with Esc
      "Enter PgDn Enter",       // a blank row of the player list
      "3 Enter Esc",            // the second opponent's list
      "Enter Enter Esc",        // the board list left with Esc
      "Enter Enter PgDn Enter"  // a blank row of the board list
  };
  for (const std::string& keys : cases) {
    test::TestRig fresh{"C:\\TRUV\\"};
    fresh.MakeTruvFolder();
    test::WriteFile(fresh.drive_dir() / "TRUV" / "TRUV-CFG.DAT", kDefaultRegistry);
    const std::string incoming = InRecord("NEW GAME", "S", "T");
    test::WriteFile(fresh.drive_dir() / "TRUV" / "TRUV-IN.DAT", incoming);
    fresh.Keys(keys);
    ReadInRecord(fresh.run.platform.drive, fresh.run.mail);
    const RunEnd end = fresh.ExpectEnd([&] { StartMailGame(fresh.run); });
    EXPECT_EQ(end.exit_code(), 0) << keys;
    EXPECT_EQ(end.message(), "") << keys;
    EXPECT_EQ(test::ReadFile(fresh.drive_dir() / "TRUV" / "TRUV-IN.DAT"), incoming) << keys;
    EXPECT_EQ(test::ReadFile(fresh.drive_dir() / "TRUV" / "TRUV-CFG.DAT"), kDefaultRegistry)
        << keys;
    EXPECT_FALSE(std::filesystem::exists(fresh.drive_dir() / "TRUV" / "TRUV-OUT.DAT")) << keys;
  }
}

// The registry has a board but no players to list. The second Enter therefore lands on a blank
// row, which ends the run like any blank choice.
TEST_F(NewGameTest, AnEmptyRegistryListEndsTheRun) {
  Registry(RegistryRecord("AME") + BoardRec("MYBOARD", "QWK", "123"));
  rig.Keys("Enter Enter");
  ReadInRecord(rig.run.platform.drive, rig.run.mail);
  const RunEnd end = rig.ExpectEnd([&] { StartMailGame(rig.run); });
  EXPECT_EQ(end.exit_code(), 0);
  ExpectNothingWritten();
}

TEST_F(NewGameTest, EscAtTheCountQuestionEndsTheRunWritingNothing) {
  rig.Keys("Esc");
  ReadInRecord(rig.run.platform.drive, rig.run.mail);
  const RunEnd end = rig.ExpectEnd([&] { StartMailGame(rig.run); });
  EXPECT_EQ(end.exit_code(), 0);
  ExpectNothingWritten();
}

TEST_F(NewGameTest, TheGameRecordStartsWithTheIncomingTextAndSender) {
  // Old lines inside and far beyond the new ones must be emptied, or a former game would leak into
  // the next record.
  rig.run.mail.GameRecord[3] = "stale";
  rig.run.mail.GameRecord[40] = "stale";
  Start("Enter Enter Enter");
  EXPECT_EQ(rig.run.mail.GameRecord[1], "GAME FROM THE BOARD");
  EXPECT_EQ(rig.run.mail.GameRecord[2], "SYSOP");
  for (int line = 3; line <= 5; ++line)
    EXPECT_EQ(rig.run.mail.GameRecord[line], "");
  EXPECT_EQ(rig.run.mail.GameRecord[40], "");
  EXPECT_EQ(rig.run.mail.GameRecordLineCount, 2);
}

// Lines are joined with colons later on, so each colon becomes a semicolon. The replacement is one
// for one: "::" gives ";;" and the length stays the same.
TEST_F(NewGameTest, AColonFromTheMailProgramCannotSplitTheCarriedLines) {
  Incoming(InRecord("NEW GAME", "A:B", "ONE:TWO::THREE"));
  Start("Enter Enter Enter");
  EXPECT_EQ(rig.run.mail.GameRecord[1], "ONE;TWO;;THREE");
  EXPECT_EQ(rig.run.mail.GameRecord[2], "A;B");
  EXPECT_EQ(rig.run.mail.GameRecordLineCount, 2);
}

TEST_F(NewGameTest, AShortIncomingFileCarriesNoNullBytes) {
  // The file ends inside the sender's name: the rest reads as 0x00.
  Incoming(InRecord("NEW GAME", "SYSOP", "").substr(0, 70));
  Start("Enter Enter Enter");
  EXPECT_EQ(rig.run.mail.GameRecord[1], "");
  EXPECT_EQ(rig.run.mail.GameRecord[2], "SYSOP");
}

TEST_F(NewGameTest, TheStartingCountersAreDrawnOnTheRestoredScreen) {
  // A screen filled with colour 1 and copied to page 1 gives a known background. Any other colour
  // at the two last points would be a remnant of a list box, while 12 and 14 are the colours of
  // players 1 and 2.
  rig.display.FilledBox(0, 0, 639, 349, 1);
  rig.display.CopyPage(0, 1);
  Start("Enter Enter Enter");
  const Point red = CounterCentre(4, 4);
  const Point yellow = CounterCentre(4, 5);
  EXPECT_EQ(rig.display.PixelAt(red.x, red.y), 12);
  EXPECT_EQ(rig.display.PixelAt(yellow.x, yellow.y), 14);
  EXPECT_EQ(rig.display.PixelAt(125, 40), 1);  // no list box left over
  EXPECT_EQ(rig.display.PixelAt(45, 30), 1);
}

TEST(PacketName, FollowsTheExactPacketFormat) {
  struct Case {
    std::string board_line;
    std::string packet;
  };
  // The format field starts at offset 9 and is 10 wide. Only "QWK" or "BLUEWAVE" in capitals,
  // followed by nothing but spaces, adds an ending; "QWK      X" fills the ten columns and fails.
  // A line may stop early, as "MYBOARD  QWK" does.
  auto line = [](std::string_view name, std::string_view format) {
    return Padded(name, 8) + " " + Padded(format, 10) + " ABC PKZIP    PKUNZIP  Description";
  };
  const std::vector<Case> cases = {
      {line("MYBOARD", "QWK"), "MYBOARD.QWK"},
      {line("MYBOARD", "BLUEWAVE"), "MYBOARD.NEW"},
      {line("MYBOARD", "qwk"), "MYBOARD"},
      {line("MYBOARD", "bluewave"), "MYBOARD"},
      {line("MYBOARD", " QWK"), "MYBOARD"},
      {line("MYBOARD", "QWK      X"), "MYBOARD"},
      {line("MYBOARD", ""), "MYBOARD"},
      {line("ABCDEFGH", "QWK"), "ABCDEFGH.QWK"},
      {line("MY BBS", "BLUEWAVE"), "MY BBS.NEW"},
      {"MYBOARD  QWK", "MYBOARD.QWK"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PacketName(c.board_line), c.packet) << c.board_line;
}

}  // namespace
}  // namespace truv
