/*
 * Checks the reading back of a game text received by mail. A text is a run of lines joined by
 * colons, and SplitGameText must store it in rig.run.mail before the functions under test can pick
 * their sections out of it. ReadPlayerBlock fills the player slots, FindLocalPlayer compares them
 * with the registry's local name, ShowReceivedMessages puts up the message screen, and
 * RestoreBoard and MarkLastMove rebuild the board. Results are read from the game state, the log
 * of drawn text and single pixels.
 */
#include "mail/resume.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/start_up.h"
#include "game/board.h"
#include "mail/exchange.h"
#include "mail/game_text.h"
#include "mail/mail_fixture.h"
#include "screen/geometry.h"

namespace truv::test {
namespace {

class ResumeTest : public ::testing::Test {
 protected:
  ResumeTest() {
    rig.InstallPictures();
    ApplyPlayerDefaults(rig.run.game);
    ClearBoard(rig.run.game);
  }
  void Split(std::string_view text) { SplitGameText(rig.run.mail, text); }
  void SetLocal(std::string_view name) {
    rig.run.registry.LocalPlayerName = PadRight(name, kNameWidth);
  }
  std::string Name(int slot) const { return rig.run.game.PlayerName[slot]; }
  // Probes one pixel per cell, on the centre line at the mark's radius, where colour 15 means a
  // mark. The scan goes row by row, so expected lists must be sorted by row and then column.
  std::vector<MovePosition> MarkedCells() const {
    std::vector<MovePosition> marked;
    for (int row = 1; row <= 8; ++row) {
      for (int col = 1; col <= 8; ++col) {
        const Point centre = CounterCentre(row, col);
        if (rig.display.PixelAt(centre.x + kMoveMarkRadius, centre.y) == 15) {
          marked.push_back({row, col});
        }
      }
    }
    return marked;
  }

  TestRig rig{"C:\\"};
};

// Taking part follows the slot number alone: three names make slots 1 to 3 take part, although
// BORIS is flagged 'N'. Slot 4 starts with old values to show that unnamed slots are blanked.
TEST_F(ResumeTest, PlayerBlockSetsNamesFlagsAndTakingPart) {
  GameTextParts parts;
  parts.names = {"ANNA", "BORIS", "CLARA"};
  parts.flags = {'Y', 'N', 'Y'};
  parts.blocks = {{"ALL", ""}, {"ANNA", ""}, {"CLARA", ""}};
  Split(TextOf(parts));
  rig.run.game.PlayerName[4] = "OLD NAME";
  rig.run.game.TakingPart[4] = 1;
  ReadPlayerBlock(rig.run.game, rig.run.mail);
  EXPECT_EQ(Name(1), PadRight("ANNA", kNameWidth));
  EXPECT_EQ(Name(3), PadRight("CLARA", kNameWidth));
  EXPECT_EQ(Name(4), std::string(kNameWidth, ' '));
  EXPECT_EQ(rig.run.game.TakingPart, (std::array<int, 5>{0, 1, 1, 1, 0}));
  EXPECT_EQ(rig.run.game.EnteredFlag[1], 'Y');
  EXPECT_EQ(rig.run.game.EnteredFlag[2], 'N');
  EXPECT_EQ(rig.run.game.EnteredFlag[3], 'Y');
}

TEST_F(ResumeTest, PlayerBlockStoresNoMoreThanFourPlayersOfTwentyFiveCharacters) {
  // PLAY=6 announces more players than there are slots. The first four pairs of name and flag are
  // kept, the 40-character name is cut to 25, and E and F are dropped.
  Split("1:2:3:4:5:P:MESS=0:PLAY=6:A:Y:B:Y:C:Y:" + std::string(40, 'D') + ":Y:E:Y:F:Y:GAME=1");
  ReadPlayerBlock(rig.run.game, rig.run.mail);
  EXPECT_EQ(Name(4), std::string(25, 'D'));
  EXPECT_EQ(rig.run.game.TakingPart[4], 1);
  FindLocalPlayer(rig.run);
  EXPECT_EQ(rig.run.mail.MailPlayerCount, 4);
}

TEST_F(ResumeTest, PlayerBlockNearTheEndOfTheRecordReadsEmptyLines) {
  std::vector<std::string> lines(995, "x");
  lines[6] = "MESS=0";
  lines.push_back("PLAY=4");
  lines.push_back("ANNA");
  lines.push_back("Y");
  lines.push_back("BORIS");
  lines.push_back("Y");
  lines.push_back("CLARA");  // line 1001: never stored
  Split(JoinLines(lines));
  ReadPlayerBlock(rig.run.game, rig.run.mail);
  EXPECT_EQ(Name(2), PadRight("BORIS", kNameWidth));
  EXPECT_EQ(Name(3), std::string(kNameWidth, ' '));
  EXPECT_EQ(rig.run.game.EnteredFlag[3], 'N');
  EXPECT_EQ(rig.run.game.TakingPart[4], 1);
}

TEST_F(ResumeTest, NoPlayerSectionNamesNoPlayers) {
  rig.run.game.PlayerName[1] = "LEFT OVER";
  Split("1:2:3:4:5:P:MESS=0:nothing");
  ReadPlayerBlock(rig.run.game, rig.run.mail);
  EXPECT_EQ(Name(1), std::string(kNameWidth, ' '));
}

TEST_F(ResumeTest, FindsTheLocalPlayer) {
  // Two matching slots give the later one, and a blank local name gives 0 even though it equals
  // the blank slots. The count is the highest named slot, not the number of names: ANNA in slot 1
  // and DORA in slot 4 give 4.
  const struct {
    const char* what;
    std::array<const char*, 4> names;
    const char* local;
    int current;
    int count;
  } cases[] = {
      {"first slot", {"ANNA", "BORIS", "", ""}, "ANNA", 1, 2},
      {"equal names: the later slot", {"ANNA", "BORIS", "ANNA", ""}, "ANNA", 3, 3},
      {"a blank local name matches no blank slot", {"ANNA", "BORIS", "", ""}, "", 0, 2},
      {"case matters", {"ANNA", "BORIS", "", ""}, "anna", 0, 2},
      {"a gap: the count is the highest named slot", {"ANNA", "", "", "DORA"}, "DORA", 4, 4},
      {"nobody", {"", "", "", ""}, "ANNA", 0, 0},
      {"leading blanks count", {" ANNA", "BORIS", "", ""}, "ANNA", 0, 2},
  };
  // One rig serves the whole table, so FindLocalPlayer must reset its results: the third case
  // expects 0 where the second left CurrentPlayer at 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int slot = 1; slot <= 4; ++slot)
      rig.run.game.PlayerName[slot] = PadRight(c.names[slot - 1], kNameWidth);
    SetLocal(c.local);
    FindLocalPlayer(rig.run);
    EXPECT_EQ(rig.run.game.CurrentPlayer, c.current);
    EXPECT_EQ(rig.run.mail.MailPlayerCount, c.count);
  }
}

TEST_F(ResumeTest, ReceivedMessagesToTheReaderFillRowsThirteenToEighteen) {
  // A message takes three screen rows, starting at row 13 or 16, in pieces of 40 characters. The
  // 50 letters give 40 on row 13, then 10 and 30 blanks on row 14, and row 15 gets an empty
  // string. Leading blanks are dropped, and CLARA's message stays hidden from ANNA.
  GameTextParts parts;
  parts.names = {"ANNA", "BORIS", "CLARA"};
  parts.flags = {'Y', 'Y', 'Y'};
  parts.blocks = {{"ALL", std::string(50, 'a')}, {"ANNA", "  for you"}, {"CLARA", "secret"}};
  Split(TextOf(parts));
  ReadPlayerBlock(rig.run.game, rig.run.mail);
  SetLocal("ANNA");
  rig.run.game.TurnLetter = "P";
  rig.Keys("Enter");
  ShowReceivedMessages(rig.run);
  EXPECT_TRUE(Logged(rig, "9 11 10 P R O M P T"));
  EXPECT_TRUE(Logged(rig, "11 9 10 Previous Moves "));
  EXPECT_TRUE(Logged(rig, "11 24 15 7"));
  EXPECT_EQ(LogAtRow(rig, 13), (std::vector<std::string>{"13 8 13 " + std::string(40, 'a')}));
  EXPECT_EQ(LogAtRow(rig, 14),
            (std::vector<std::string>{"14 8 13 " + std::string(10, 'a') + std::string(30, ' ')}));
  EXPECT_EQ(LogAtRow(rig, 15), (std::vector<std::string>{"15 8 13 "}));
  EXPECT_EQ(LogAtRow(rig, 16),
            (std::vector<std::string>{"16 8 13 for you" + std::string(33, ' ')}));
  EXPECT_EQ(LogAtRow(rig, 19), std::vector<std::string>{});
  EXPECT_EQ(LogAtRow(rig, 21), (std::vector<std::string>{"21 8 15 Press <ENTER> To Continue."}));
  EXPECT_EQ(rig.run.game.PassFlag, 0);
}

TEST_F(ResumeTest, NoMoreThanTwoMessagesAreShown) {
  // A block is three lines: sender, addressee and text. All four here are meant for ANNA or ALL,
  // so only the limit of two keeps the others off the screen; a third would start at row 19.
  Split("1:2:3:4:5:M:MESS=4:B:ALL:one:B:ANNA:two:B:ANNA:three:B:ALL:!TRUV PASS!:PLAY=2:ANNA:Y:B:Y");
  SetLocal("ANNA");
  rig.Keys("Enter");
  ShowReceivedMessages(rig.run);
  EXPECT_TRUE(Logged(rig, "13 8 13 one" + std::string(37, ' ')));
  EXPECT_TRUE(Logged(rig, "16 8 13 two" + std::string(37, ' ')));
  for (const int row : {19, 20, 22, 23, 24, 25})
    EXPECT_EQ(LogAtRow(rig, row), std::vector<std::string>{}) << row;
  EXPECT_EQ(LogAtRow(rig, 21).size(), 1u);
}

TEST_F(ResumeTest, TitleFollowsTheTurnLetter) {
  const struct {
    const char* letter;
    const char* title;
  } cases[] = {{"P", "9 11 10 P R O M P T"},
               {"R", "9 11 10 R E S U L T"},
               {"M", "9 11 10   M O V E"},
               {"X", nullptr},
               {"", nullptr}};
  for (const auto& c : cases) {
    TestRig local_rig{"C:\\"};
    local_rig.InstallPictures();
    // Five lines are enough, since the title comes from game.TurnLetter, set by hand below, and
    // not from the text.
    SplitGameText(local_rig.run.mail, "1:2:3:4:5");
    local_rig.run.game.TurnLetter = c.letter;
    local_rig.Keys("Enter");
    ShowReceivedMessages(local_rig.run);
    const std::vector<std::string> row9 = LogAtRow(local_rig, 9);
    if (c.title == nullptr) {
      EXPECT_TRUE(row9.empty()) << c.letter;
    } else {
      EXPECT_EQ(row9, std::vector<std::string>{c.title}) << c.letter;
    }
  }
}

TEST_F(ResumeTest, PassMarkerToTheReaderSetsThePassFlag) {
  GameTextParts parts;
  parts.blocks = {{"ALL", "   !TRUV PASS!"}, {"ANNA", ""}};
  Split(TextOf(parts));
  SetLocal("ANNA");
  rig.run.game.GameState = GameState::kBoardClosed;
  rig.Keys("Enter");
  ShowReceivedMessages(rig.run);
  EXPECT_EQ(rig.run.game.PassFlag, 1);
  EXPECT_EQ(rig.run.game.GameState, GameState::kRunning);
}

TEST_F(ResumeTest, OnlyEnterOrEscLeavesTheMessageScreen) {
  Split(TextOf(GameTextParts{}));
  SetLocal("ANNA");
  rig.Keys("a Space Up F1 Bksp Enter");
  ShowReceivedMessages(rig.run);
  // No keys left means that the keys before Enter were read and ignored; an early return would
  // leave some in the queue.
  EXPECT_EQ(rig.keyboard.keys_left(), 0u);
  EXPECT_FALSE(std::filesystem::exists(rig.drive_dir() / "TRUV" / "TRUV-OUT.DAT"));
}

TEST_F(ResumeTest, EscAtTheMessageScreenWritesACancelRecord) {
  Split(TextOf(GameTextParts{}));
  rig.Keys("x Esc");
  const RunEnd end = rig.ExpectEnd([&] { ShowReceivedMessages(rig.run); });
  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_EQ(ReadFile(rig.drive_dir() / "TRUV" / "TRUV-OUT.DAT"), CancelRecordBytes());
}

TEST_F(ResumeTest, RestoresTheBoardAndCountsItsCounters) {
  GameTextParts parts;
  parts.rows = {"1       ", "        ", "  5     ", "   12   ",
                "   21 3 ", "        ", "        ", "       4"};
  Split(TextOf(parts));
  RestoreBoard(rig.run.display(), rig.run.game, rig.run.mail);
  EXPECT_EQ(rig.run.game.CounterCount, 8);
  EXPECT_EQ(CellAt(rig.run.game, 1, 1), '1');
  EXPECT_EQ(CellAt(rig.run.game, 3, 3), '5');
  EXPECT_EQ(CellAt(rig.run.game, 5, 7), '3');
  EXPECT_EQ(CellAt(rig.run.game, 8, 8), '4');
  EXPECT_EQ(CellAt(rig.run.game, 2, 2), ' ');
  const Point centre = CounterCentre(8, 8);
  EXPECT_EQ(rig.display.PixelAt(centre.x, centre.y), rig.run.game.PlayerColour[4]);
}

TEST_F(ResumeTest, OnlyOneCharacterCellLinesAreCounters) {
  // The GAME= line itself carries the first cell, and it is found even behind another character.
  // So the 2 is cell (1,1), "0" is (1,2), "3" is (1,6) and "4" wraps to (2,1). An empty line, a
  // longer one or a character that is no counter leaves its cell blank but still uses up its
  // place.
  std::vector<std::string> lines = {"1", "2", "3", "4", "5", "P", "MESS=0", "PLAY=0", "xGAME=2"};
  const std::vector<std::string> cells = {"0", "", "12", "6", "3", " 1", "a", "4"};
  lines.insert(lines.end(), cells.begin(), cells.end());
  Split(JoinLines(lines));
  RestoreBoard(rig.run.display(), rig.run.game, rig.run.mail);
  EXPECT_EQ(rig.run.game.CounterCount, 3);
  EXPECT_EQ(CellAt(rig.run.game, 1, 1), '2');
  EXPECT_EQ(CellAt(rig.run.game, 1, 6), '3');
  EXPECT_EQ(CellAt(rig.run.game, 2, 1), '4');
  for (const int col : {2, 3, 4, 5, 7, 8})
    EXPECT_EQ(CellAt(rig.run.game, 1, col), ' ') << col;
}

TEST_F(ResumeTest, ABoardSectionAtTheEndOfTheRecordIsSafe) {
  std::vector<std::string> lines(998, "x");
  lines[6] = "MESS=0";
  lines.push_back("GAME=1");
  lines.push_back("2");
  lines.push_back("3");  // line 1001: not stored
  Split(JoinLines(lines));
  RestoreBoard(rig.run.display(), rig.run.game, rig.run.mail);
  EXPECT_EQ(rig.run.game.CounterCount, 2);
  EXPECT_EQ(CellAt(rig.run.game, 1, 2), '2');
  EXPECT_EQ(CellAt(rig.run.game, 1, 3), ' ');
}

TEST_F(ResumeTest, OnlyTheFirstBoardSectionCounts) {
  GameTextParts parts;
  // GAME= also turns up as a message text, as a player's name and once more after the board.
  // Taking one of these for the board would put '4' or '3' in cell (1,1), which is blank in the
  // real section.
  parts.blocks = {{"ALL", "GAME=4"}, {"ANNA", ""}};
  parts.names = {"ANNA", "GAME=3"};
  std::vector<std::string> lines = TextLines(parts);
  lines.insert(lines.end() - 1, "GAME=4");
  Split(JoinLines(lines));
  RestoreBoard(rig.run.display(), rig.run.game, rig.run.mail);
  EXPECT_EQ(rig.run.game.CounterCount, 4);
  EXPECT_EQ(CellAt(rig.run.game, 1, 1), ' ');
}

TEST_F(ResumeTest, MarksTheLastMoveOnTheBoardOnly) {
  // Each group is two digits for the row and two for the column. "0305040503040000" is (3,5),
  // (4,5), (3,4) and a 0000 that marks nothing, listed here in scan order. Groups off the board
  // draw nothing: "09010109" has row 9 and then column 9.
  const struct {
    const char* groups;
    std::vector<MovePosition> marked;
  } cases[] = {
      {"0305", {{3, 5}}}, {"", {}},
      {"0000", {}},       {"0305040503040000", {{3, 4}, {3, 5}, {4, 5}}},
      {"09010109", {}},   {"99990300", {}},
      {"0808", {{8, 8}}},
  };
  for (const auto& c : cases) {
    TestRig local_rig{"C:\\"};
    GameTextParts parts;
    parts.last_move = c.groups;
    SplitGameText(local_rig.run.mail, TextOf(parts));
    rig.display.SetMode();
    MarkLastMove(local_rig.run.display(), local_rig.run.mail);
    std::vector<MovePosition> marked;
    for (int row = 1; row <= 8; ++row) {
      for (int col = 1; col <= 8; ++col) {
        const Point centre = CounterCentre(row, col);
        if (local_rig.display.PixelAt(centre.x + kMoveMarkRadius, centre.y) == 15) {
          marked.push_back({row, col});
        }
      }
    }
    EXPECT_EQ(marked, c.marked) << c.groups;
  }
}

TEST_F(ResumeTest, OnlyTheFirstLastMoveLineAfterTheBoardIsUsed) {
  GameTextParts parts;
  parts.blocks = {{"ALL", "LASTMOVE=0101"}, {"ANNA", ""}};
  parts.last_move = "0202";
  std::vector<std::string> lines = TextLines(parts);
  // Puts a second LASTMOVE= line behind the real one; with the one in the message there are three
  // candidates, and only 0202 may be marked.
  lines.insert(lines.end() - 1, "LASTMOVE=0303");
  Split(JoinLines(lines));
  MarkLastMove(rig.run.display(), rig.run.mail);
  EXPECT_EQ(MarkedCells(), (std::vector<MovePosition>{{2, 2}}));
}

}  // namespace
}  // namespace truv::test

namespace truv::test {
namespace {

// Texts glued together from section-like pieces: whatever they say, the reader keeps
// to four players of 25 characters and to the 64 cells of the board.
TEST(ResumeRobustness, MalformedTextsStayWithinTheTables) {
  // Some of the numbers are too large for a 32-bit integer and some are missing, so parsing must
  // cope with both. The 60-character name is longer than a slot.
  const std::vector<std::string> pieces = {"MESS=",
                                           "MESS=9",
                                           "MESS=99999999999",
                                           "PLAY=",
                                           "PLAY=7",
                                           "PLAY=123456789012345",
                                           "GAME=",
                                           "GAME=3",
                                           "LASTMOVE=",
                                           "LASTMOVE=990812",
                                           "1",
                                           "5",
                                           "0",
                                           "Y",
                                           "ALL",
                                           "ANNA",
                                           "",
                                           std::string(60, 'N'),
                                           "!TRUV PASS!",
                                           "M",
                                           "P",
                                           "R"};
  TestRig rig{"C:\\"};
  rig.InstallPictures();
  ApplyPlayerDefaults(rig.run.game);
  rig.run.registry.LocalPlayerName = PadRight("ANNA", kNameWidth);
  std::uint32_t state = 12345;
  for (int round = 0; round < 300; ++round) {
    std::string text;
    // Gives 1 to 1100 lines, so a text can pass the 1000-line limit of the record. The first round
    // has 12345 % 1100 + 1 = 246 lines.
    const int line_count = 1 + static_cast<int>(state % 1100);
    for (int i = 0; i < line_count; ++i) {
      state = state * 1103515245u + 12345u;
      // The low bits of this kind of generator repeat after short periods, hence the shift before
      // the remainder.
      text += (i ? ":" : "") + pieces[(state >> 8) % pieces.size()];
    }
    SplitGameText(rig.run.mail, text);
    ReadPlayerBlock(rig.run.game, rig.run.mail);
    FindLocalPlayer(rig.run);
    // The log runs on through the rounds, so this limits the row check to what the current round
    // draws.
    const std::size_t logged_before = rig.text_log.lines().size();
    rig.Keys("Enter");
    ShowReceivedMessages(rig.run);
    for (std::size_t i = logged_before; i < rig.text_log.lines().size(); ++i) {
      const int row = std::stoi(rig.text_log.lines()[i]);
      EXPECT_TRUE(row == 9 || row == 11 || (row >= 13 && row <= 18) || row == 21) << row;
    }
    RestoreBoard(rig.run.display(), rig.run.game, rig.run.mail);
    MarkLastMove(rig.run.display(), rig.run.mail);
    int counters = 0;
    for (int row = 1; row <= 8; ++row) {
      EXPECT_LE(rig.run.game.Board[row].size(), 10u);
      for (int col = 1; col <= 8; ++col)
        counters += CellValue(CellAt(rig.run.game, row, col)) > 0;
    }
    // The test does not clear the board between rounds, so the count must match a recount even
    // after a text with no usable board section.
    EXPECT_EQ(rig.run.game.CounterCount, counters);
    for (int slot = 1; slot <= 4; ++slot)
      EXPECT_EQ(rig.run.game.PlayerName[slot].size(), 25u);
    EXPECT_LE(rig.run.mail.MailPlayerCount, 4);
    EXPECT_LE(rig.run.mail.GameRecordLineCount, 1000);
  }
}

}  // namespace
}  // namespace truv::test
