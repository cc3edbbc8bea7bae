/*
 * Checks MakeGameId and SendTurn, and then the first turn of a new game through StartUp. Each test
 * prepares a TestRig, which supplies the drive folder, clock, random generator and queued keys.
 * Turns are judged by the files in the TRUV folder, and the new game's record is split into lines
 * again with SplitGameText, so that what is written is checked against the layout that is read.
 */
#include "mail/send_turn.h"

#include <gtest/gtest.h>

#include <string>

#include "app/start_up.h"
#include "game/board.h"
#include "mail/game_text.h"
#include "mail/mail_fixture.h"
#include "registry/registry.h"

namespace truv::test {
namespace {

// Whether the identifier is the time, ".", and one to six digits making less than 200000.
bool IsGameIdAt(std::string_view id, std::string_view time) {
  // Asks for at least one character after the dot, which keeps the index below in range and the
  // number from being empty.
  if (id.size() <= time.size() + 1 || id.substr(0, time.size()) != time)
    return false;
  if (id[time.size()] != '.')
    return false;
  const std::string_view number = id.substr(time.size() + 1);
  // With six digits at the most, and the digit check below, stol can neither overflow nor throw:
  // 199999 passes and 200000 does not.
  if (number.size() > 6)
    return false;
  for (const char c : number) {
    if (c < '0' || c > '9')
      return false;
  }
  return std::stol(std::string(number)) < 200000;
}

TEST(MakeGameId, IsTheTimeOfDayAndANumberBelow200000) {
  for (const DateTime when : {DateTime{1995, 5, 14, 14, 5, 33}, DateTime{2024, 12, 31, 23, 59, 59},
                              DateTime{2000, 1, 1, 0, 0, 0}}) {
    TestRig rig{"C:\\", when};
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
      rig.run.random.Seed(seed);
      const std::string id = MakeGameId(rig.run.platform.clock, rig.run.random);
      const std::string time =
          TwoDigits(when.hour) + "." + TwoDigits(when.minute) + "." + TwoDigits(when.second);
      EXPECT_TRUE(IsGameIdAt(id, time)) << id;
    }
  }
}

TEST(MakeGameId, TheNumberComesFromTheRandomGenerator) {
  TestRig rig{"C:\\"};
  rig.run.random.Seed(7);
  const std::string first = MakeGameId(rig.run.platform.clock, rig.run.random);
  const std::string second = MakeGameId(rig.run.platform.clock, rig.run.random);
  EXPECT_NE(first, second);
  // The same seed at the same clock time must give the same identifier again.
  rig.run.random.Seed(7);
  EXPECT_EQ(MakeGameId(rig.run.platform.clock, rig.run.random), first);
}

TEST(SendTurn, WritesNothingUnlessATurnWasTaken) {
  const struct {
    const char* letter;
    const char* outcome;
    int winner;
    GameState game_state;
  } cases[] = {
      {"R", "NEXT PERSON", 0, GameState::kRunning},
      {"M", "NEXT PERSON", 0, GameState::kRunning},
      {"", "WIN", 0, GameState::kWon},
  };
  for (const auto& c : cases) {
    TestRig rig{"C:\\"};
    rig.MakeTruvFolder();
    // SendTurn can change the letter it is given, so it gets a copy that is compared with the
    // table afterwards.
    std::string letter = c.letter;
    rig.run.game.GameState = c.game_state;
    SendTurn(rig.run, letter, c.outcome, c.winner);
    EXPECT_EQ(letter, c.letter);
    EXPECT_FALSE(std::filesystem::exists(rig.drive_dir() / "TRUV" / "TRUV-OUT.DAT")) << c.letter;
  }
}

// The guard alone would let a second "BOARD FULL" call through; the record still goes out once.
TEST(SendTurn, ASecondCallInTheSameRunWritesNothing) {
  TestRig rig{"C:\\"};
  rig.InstallPictures();
  WriteFile(rig.drive_dir() / "TRUV" / "TRUV-CFG.DAT", RegistryRecord("AANNA"));
  ReadLocalPlayer(rig.run.platform.drive, rig.run.registry);
  Game& game = rig.run.game;
  ApplyPlayerDefaults(game);
  game.PlayerName[1] = PadRight("ANNA", kNameWidth);
  game.PlayerName[2] = PadRight("BORIS", kNameWidth);
  game.EnteredFlag[1] = game.EnteredFlag[2] = 'Y';
  // Fills the 64 cells directly, which is why CounterCount has to be set by hand to match.
  for (int row = 1; row <= 8; ++row)
    game.Board[row] = row % 2 ? "12121212" : "21212121";
  game.CurrentPlayer = 1;
  game.CounterCount = 64;
  rig.run.mail.MailPlayerCount = 2;
  rig.Keys("n n");
  std::string letter = "P";
  SendTurn(rig.run, letter, "BOARD FULL", 0);
  const std::filesystem::path out = rig.drive_dir() / "TRUV" / "TRUV-OUT.DAT";
  ASSERT_TRUE(std::filesystem::exists(out));
  EXPECT_EQ(letter, "R");
  // Removing the first record makes a second write show up as a new file.
  std::filesystem::remove(out);
  SendTurn(rig.run, letter, "BOARD FULL", 0);
  EXPECT_FALSE(std::filesystem::exists(out));
}

class NewGameTurnTest : public ::testing::Test {
 protected:
  NewGameTurnTest() {
    rig.InstallPictures();
    const std::string board = RegistryRecord("ENMYBOARD QWK        7 PKZIP   PKUNZIP A BOARD");
    WriteFile(
        rig.drive_dir() / "TRUV" / "TRUV-CFG.DAT",
        RegistryRecord("AANNA") + RegistryRecord("RNBORIS") + RegistryRecord("RNCLARA") + board);
    WriteFile(rig.drive_dir() / "TRUV" / "TRUV-IN.DAT",
              InRecordBytes("NEW GAME", "SYSOP", "GAME FROM THE BOARD"));
  }
  std::string Outgoing() const { return ReadFile(rig.drive_dir() / "TRUV" / "TRUV-OUT.DAT"); }

  TestRig rig{"C:\\"};
};

TEST_F(NewGameTurnTest, TheFirstTurnWritesDateIdentifierAndCounterOne) {
  // Two Downs and four Rights fit a start at row 1, column 1: they lead to row 3, column 5, the
  // first group, 0305, of the LASTMOVE line checked below.
  rig.Keys("Enter Enter Enter Space Down Down Right Right Right Right Enter Space N");
  const RunEnd end = rig.ExpectEnd([&] { StartUp(rig.run); });
  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_EQ(rig.keyboard.keys_left(), 0u);
  EXPECT_FALSE(Logged(rig, "21 8 15 Press <ENTER> To Continue."));
  const std::string record = Outgoing();
  // The size is 1500 characters of padded game text, 25 of the next player's name and 1 turn
  // letter.
  ASSERT_EQ(record.size(), 1526u);
  EXPECT_EQ(record.substr(kGameTextLength), PadRight("BORIS", kNameWidth) + "P");
  SplitGameText(rig.run.mail, TrimRight(record.substr(0, kGameTextLength)));
  // There are 7 opening lines, 2 messages of 3 lines, PLAY=2, 2 players of 2 lines, 64 cells with
  // the first on the GAME= line, LASTMOVE= and a last line: 7 + 6 + 1 + 4 + 64 + 1 + 1 = 84.
  EXPECT_EQ(rig.run.mail.GameRecordLineCount, 84);
  EXPECT_EQ(GameLine(rig.run.mail, 1), "GAME FROM THE BOARD");
  EXPECT_EQ(GameLine(rig.run.mail, 2), "SYSOP");
  EXPECT_EQ(GameLine(rig.run.mail, 3), "14-05-95");
  EXPECT_TRUE(IsGameIdAt(GameLine(rig.run.mail, 4), "14.05.33")) << GameLine(rig.run.mail, 4);
  EXPECT_EQ(GameLine(rig.run.mail, 5), "1");
  EXPECT_EQ(GameLine(rig.run.mail, 6), "P");
  EXPECT_EQ(GameLine(rig.run.mail, 7), "MESS=2");
  EXPECT_EQ(GameLine(rig.run.mail, 11), "ANNA");
  EXPECT_EQ(GameLine(rig.run.mail, 12), "BORIS");
  EXPECT_EQ(GameLine(rig.run.mail, 14), "PLAY=2");
  EXPECT_EQ(GameLine(rig.run.mail, 15), "ANNA");
  EXPECT_EQ(GameLine(rig.run.mail, 16), "Y");
  EXPECT_EQ(GameLine(rig.run.mail, 17), "BORIS");
  EXPECT_EQ(GameLine(rig.run.mail, 83), "LASTMOVE=030504050505");
  const std::string incoming = ReadFile(rig.drive_dir() / "TRUV" / "TRUV-IN.DAT");
  EXPECT_EQ(incoming.substr(0, 12), "MYBOARD.QWK ");
  EXPECT_EQ(incoming.substr(1673), " 7 ");
}

TEST_F(NewGameTurnTest, ABlankLocalNameAsksAgainAndThenCancels) {
  // Replaces the fixture's registry; a record of "A" alone leaves the local name blank.
  WriteFile(rig.drive_dir() / "TRUV" / "TRUV-CFG.DAT",
            RegistryRecord("A") + RegistryRecord("RNBORIS") +
                RegistryRecord("ENMYBOARD QWK        7 PKZIP   PKUNZIP A BOARD"));
  // Two equal rounds of three Enters: Y after the first goes round again, and N after the second
  // gives up, which sends the cancel record.
  rig.Keys("Enter Enter Enter Y Enter Enter Enter N");
  const RunEnd end = rig.ExpectEnd([&] { StartUp(rig.run); });
  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_EQ(rig.keyboard.keys_left(), 0u);
  EXPECT_EQ(Outgoing(), CancelRecordBytes());
}

}  // namespace
}  // namespace truv::test
