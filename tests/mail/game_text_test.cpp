/*
 * Checks the game text in both directions: SplitGameText cuts it at colons into numbered lines in
 * the run's mail state, and ComposeGameText builds it from an OutgoingText. GameLine and
 * FindSections read the lines that the last split stored, so a test must split before it asks for
 * either. Many tests compose a text and split it again to check the layout by line number. Others
 * split handwritten texts with wrong counts, missing sections or misleading words, to fix where
 * the sections are found. The remaining tests cover the small readers for numbers, moves and the
 * pass marker.
 */
#include "mail/game_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/test_rig.h"

namespace truv::test {
namespace {

std::vector<std::string> Lines(const Run& run) {
  std::vector<std::string> lines;
  for (int n = 1; n <= run.mail.GameRecordLineCount; ++n)
    lines.emplace_back(GameLine(run.mail, n));
  return lines;
}

// Undoes a split: the colon goes between lines and not after the last, since a trailing colon
// would read back as one more empty line.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i)
    text += (i ? ":" : "") + lines[i];
  return text;
}

// A text as this system writes it for the given players, with a plain board.
OutgoingText Outgoing(const std::vector<std::string>& names) {
  OutgoingText out;
  out.line1 = "GAME START";
  out.line2 = "ANNA";
  out.start_date = "14-05-95";
  out.game_id = "14.05.33.84127";
  out.move_counter = "7";
  out.turn_letter = "P";
  // The names must not be empty, as the first one is the sender. One message to ALL and one to
  // each other player give as many blocks as there are players.
  out.sender = names[0];
  out.messages.push_back({"ALL", "HELLO"});
  for (std::size_t i = 1; i < names.size(); ++i)
    out.messages.push_back({names[i], ""});
  for (const std::string& name : names)
    out.players.push_back({name, 'Y'});
  // 64 cells in rows of eight: 27 zeros put the 1 at row 4, column 4, and the 2 beside it.
  out.board_cells = std::string(27, '0') + "12" + std::string(6, '0') + "21" + std::string(27, '0');
  out.move_positions = {{3, 5}, {4, 5}};
  return out;
}

class GameTextTest : public ::testing::Test {
 protected:
  void Split(std::string_view text) { SplitGameText(rig.run.mail, text); }
  TestRig rig{"C:\\"};
};

TEST_F(GameTextTest, SplitsAtColons) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"A:B::C", {"A", "B", "", "C"}}, {"A:", {"A", ""}}, {":A", {"", "A"}}, {"", {""}},
      {"no colon", {"no colon"}},
  };
  for (const auto& c : cases) {
    Split(c.text);
    EXPECT_EQ(Lines(rig.run), c.lines) << c.text;
  }
}

TEST_F(GameTextTest, ASecondSplitForgetsTheFirst) {
  Split("A:B:C:D:E");
  Split("X:Y");
  EXPECT_EQ(Lines(rig.run), (std::vector<std::string>{"X", "Y"}));
  // Looks at the array itself, because GameLine reads empty past the line count and would hide an
  // old line left there.
  EXPECT_EQ(rig.run.mail.GameRecord[3], "");
  Split("X:Y");
  EXPECT_EQ(Lines(rig.run), (std::vector<std::string>{"X", "Y"}));
}

TEST_F(GameTextTest, LineZeroAndLinesPastTheTextReadEmpty) {
  Split("A:B");
  EXPECT_EQ(GameLine(rig.run.mail, 0), "");
  EXPECT_EQ(GameLine(rig.run.mail, 3), "");
  EXPECT_EQ(GameLine(rig.run.mail, -5), "");
  EXPECT_EQ(GameLine(rig.run.mail, 1001), "");
  EXPECT_EQ(GameLine(rig.run.mail, 2), "B");
}

TEST_F(GameTextTest, StoresNoLineBeyondTheThousandth) {
  std::string text;
  for (int i = 1; i <= 1200; ++i)
    text += std::to_string(i) + ":";
  Split(text);
  EXPECT_EQ(rig.run.mail.GameRecordLineCount, 1000);
  EXPECT_EQ(GameLine(rig.run.mail, 1000), "1000");
  EXPECT_EQ(GameLine(rig.run.mail, 1001), "");
}

// ReadDigits joins all the digits, wherever they stand, so "3 x 4" gives 34. ReadNumber takes the
// number at the start, after blanks, and rounds it: "7.5" gives 8, "7.4" gives 7, and "PLAY=0012"
// gives 0 because it starts with a letter. Neither gives a negative result for "-3".
TEST_F(GameTextTest, ReadsNumbers) {
  const struct {
    std::string text;
    std::int64_t digits;
    std::int64_t number;
  } cases[] = {
      {"MESS=2", 2, 0},     {"7", 7, 7},      {"", 0, 0},     {"abc", 0, 0},
      {"  12", 12, 12},     {"1a2", 12, 1},   {"7.5", 75, 8}, {"7.4", 74, 7},
      {"PLAY=0012", 12, 0}, {"3 x 4", 34, 3}, {"-3", 3, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadDigits(c.text), c.digits) << c.text;
    EXPECT_EQ(ReadNumber(c.text), c.number) << c.text;
  }
}

TEST_F(GameTextTest, HugeNumbersSaturate) {
  const std::string huge(400, '9');
  EXPECT_GT(ReadDigits(huge), 1'000'000);
  EXPECT_EQ(ReadDigits(huge), ReadNumber(huge));
  // A message block takes three lines, so a saturated count must still leave room to be multiplied
  // by three without overflowing.
  EXPECT_LT(ReadDigits(huge) * 3, INT64_MAX / 2);
}

// Four characters make a position, two for each number. A missing part reads as 0, so "03" gives
// {3, 0}, and each pair is read as far as its digits go, so "1x2y" gives {1, 2} and "x1" gives {0,
// 0}.
TEST_F(GameTextTest, ReadsMovePositions) {
  const struct {
    std::string line;
    std::vector<MovePosition> positions;
  } cases[] = {
      {"LASTMOVE=0305", {{3, 5}}},
      {"LASTMOVE=", {}},
      {"LASTMOVE=030504050000", {{3, 5}, {4, 5}, {0, 0}}},
      {"LASTMOVE=03", {{3, 0}}},
      {"LASTMOVE=0", {{0, 0}}},
      {"LASTMOVE=9999", {{99, 99}}},
      {"LASTMOVE=1x2y", {{1, 2}}},
      {"LASTMOVE=x1", {{0, 0}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadMovePositions(c.line), c.positions) << c.line;
}

// The marker counts only when nothing but blanks comes before it. Text may follow it, as a message
// is padded to its full length.
TEST_F(GameTextTest, PassMarkerAfterLeadingBlanks) {
  EXPECT_TRUE(HasPassMarker("!TRUV PASS!" + std::string(109, ' ')));
  EXPECT_TRUE(HasPassMarker("   !TRUV PASS! and more"));
  EXPECT_FALSE(HasPassMarker("I said !TRUV PASS!"));
  EXPECT_FALSE(HasPassMarker("!TRUV PAS"));
}

TEST_F(GameTextTest, TwoPlayerTextMatchesTheExample) {
  const std::string text = ComposeGameText(Outgoing({"ANNA", "BORIS"}));
  Split(text);
  const std::vector<std::string> lines = Lines(rig.run);
  // 6 carried lines, MESS=, 2 blocks of 3 lines, PLAY=, 2 players of 2 lines, 64 cells, LASTMOVE=
  // and STOP make 84.
  ASSERT_EQ(lines.size(), 84u);
  const std::vector<std::string> head = {"GAME START",
                                         "ANNA",
                                         "14-05-95",
                                         "14.05.33.84127",
                                         "7",
                                         "P",
                                         "MESS=2",
                                         "ANNA",
                                         "ALL",
                                         "HELLO" + std::string(115, ' '),
                                         "ANNA",
                                         "BORIS",
                                         std::string(120, ' '),
                                         "PLAY=2",
                                         "ANNA",
                                         "Y",
                                         "BORIS",
                                         "Y",
                                         "GAME=0"};
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 19), head);
  EXPECT_EQ(lines[19 + 26], "1");  // cell (4, 4) on line 46
  EXPECT_EQ(lines[82], "LASTMOVE=03050405");
  EXPECT_EQ(lines[83], "STOP");
  EXPECT_EQ(text.substr(text.size() - 5), ":STOP");
}

TEST_F(GameTextTest, ThreePlayerLayout) {
  Split(ComposeGameText(Outgoing({"ANNA", "BORIS", "CLARA"})));
  // A third player adds five lines to the 84: a message block of three, and a name and a flag.
  ASSERT_EQ(rig.run.mail.GameRecordLineCount, 89);
  EXPECT_EQ(GameLine(rig.run.mail, 7), "MESS=3");
  EXPECT_EQ(GameLine(rig.run.mail, 17), "PLAY=3");
  EXPECT_EQ(GameLine(rig.run.mail, 24), "GAME=0");
  EXPECT_EQ(GameLine(rig.run.mail, 88).substr(0, 9), "LASTMOVE=");
  EXPECT_EQ(GameLine(rig.run.mail, 89), "STOP");
  const GameTextSections sections = FindSections(rig.run.mail);
  EXPECT_EQ(sections.message_line, 7);
  EXPECT_EQ(sections.message_blocks, 3);
  EXPECT_EQ(sections.player_line, 17);
  EXPECT_EQ(sections.player_count, 3);
  EXPECT_EQ(sections.board_line, 24);
  EXPECT_EQ(sections.last_move_line, 88);
}

TEST_F(GameTextTest, FourPlayerTextHas94Lines) {
  Split(ComposeGameText(Outgoing({"ANNA", "BORIS", "CLARA", "DAVID"})));
  EXPECT_EQ(rig.run.mail.GameRecordLineCount, 94);
  EXPECT_EQ(GameLine(rig.run.mail, 29), "GAME=0");
}

TEST_F(GameTextTest, SectionLookalikesInNamesAndMessagesAreNotSections) {
  OutgoingText out = Outgoing({"PLAY=4 GAME=", "MESS LASTMOVE="});
  out.messages[0].text = "MESSAGE PLAY=3 GAME=1 LASTMOVE=0101";
  out.messages[1].text = "GAME=2";
  Split(ComposeGameText(out));
  const GameTextSections sections = FindSections(rig.run.mail);
  EXPECT_EQ(sections.message_line, 7);
  EXPECT_EQ(sections.message_blocks, 2);
  EXPECT_EQ(sections.player_line, 14);
  EXPECT_EQ(sections.player_count, 2);
  EXPECT_EQ(sections.board_line, 19);
  EXPECT_EQ(sections.last_move_line, 83);
}

TEST_F(GameTextTest, CarriedLinesThatReadLikeSectionsAreNotSections) {
  OutgoingText out = Outgoing({"ANNA", "BORIS"});
  out.line1 = "MESSAGE BASE PLAY=3";
  out.line2 = "MESSI";
  Split(ComposeGameText(out));
  const GameTextSections sections = FindSections(rig.run.mail);
  EXPECT_EQ(sections.message_line, 7);
  EXPECT_EQ(sections.player_line, 14);
}

TEST_F(GameTextTest, MissingSectionsAreZero) {
  Split("a:b:c:d:e:P:nothing here");
  const GameTextSections sections = FindSections(rig.run.mail);
  EXPECT_EQ(sections.message_line, 0);
  EXPECT_EQ(sections.player_line, 0);
  EXPECT_EQ(sections.board_line, 0);
  EXPECT_EQ(sections.last_move_line, 0);
}

// Players ANN, a blank slot and CAT, as a copy writes it that puts the player
// count after "MESS=": three claimed, two written.
std::vector<std::string> OverstatedLines(const std::string& to_all, const std::string& to_cat) {
  std::vector<std::string> lines = {
      "GAME START", "ANN", "14-05-95", "14.05.33.84127", "7",   "P", "MESS=3", "ANN", "ALL", to_all,
      "ANN",        "CAT", to_cat,     "PLAY=3",         "ANN", "Y", "",       "N",   "CAT", "Y"};
  lines.push_back("GAME=0");
  lines.insert(lines.end(), 63, "0");
  lines.push_back("LASTMOVE=0405");
  lines.push_back("STOP");
  return lines;
}

TEST_F(GameTextTest, AnOverstatedBlockCountReadsTheBlocksThatAreThere) {
  const struct {
    const char* name;
    std::string to_all;
    std::string to_cat;
  } cases[] = {
      {"blank messages", "", ""},
      {"messages that read like sections", "PLAY=4 GAME=1", "GAME=2 MESS=4 PLAY=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Split(JoinLines(OverstatedLines(c.to_all, c.to_cat)));
    const GameTextSections sections = FindSections(rig.run.mail);
    EXPECT_EQ(sections.message_line, 7);
    // The line after the second block is PLAY=3 and not the sender ANN, so the third claimed block
    // is not counted.
    EXPECT_EQ(sections.message_blocks, 2);
    EXPECT_EQ(sections.player_line, 14);
    EXPECT_EQ(sections.player_count, 3);
    EXPECT_EQ(sections.board_line, 21);
    EXPECT_EQ(sections.last_move_line, 85);
  }
}

// Block counts only as far as blocks of the first block's sender run.
TEST_F(GameTextTest, AHugeBlockCountIsCutToTheBlocksThere) {
  const struct {
    const char* text;
    std::int64_t blocks;
    int player_line;
    int board_line;
  } cases[] = {
      {"1:2:3:4:5:P:MESS=99999999999999999999:A:ALL:x:A:B:y:PLAY=2:A:Y:B:Y:GAME=1", 2, 14, 19},
      // The line after "MESS=" is the first sender, whatever it reads.
      {"1:2:3:4:5:P:MESS=99999999999999999999:PLAY=2:A:Y:B:Y:GAME=1", 1, 0, 13},
      {"1:2:3:4:5:P:MESS=2:A:ALL:x:A", 2, 0, 0},
      {"1:2:3:4:5:P:MESS=0:A:ALL:x:PLAY=1:A:Y", 0, 11, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Split(c.text);
    const GameTextSections sections = FindSections(rig.run.mail);
    EXPECT_EQ(sections.message_line, 7);
    EXPECT_EQ(sections.message_blocks, c.blocks);
    EXPECT_EQ(sections.player_line, c.player_line);
    EXPECT_EQ(sections.board_line, c.board_line);
  }
}

// A count whose blocks end just before the player section is right, whatever
// names its sender lines carry; a later block's message stays a message.
TEST_F(GameTextTest, ACountFollowedByThePlayersIsBelievedWhateverTheSenders) {
  const struct {
    const char* text;
    std::int64_t blocks;
    int player_line;
  } cases[] = {
      {"1:2:3:4:5:P:MESS=2:A:ALL:x:B:C:PLAY=1:PLAY=2:A:Y:C:Y:GAME=1", 2, 14},
      {"1:2:3:4:5:P:MESS=3:A:ALL:x:AX:B:y:A:C:PLAY=9:PLAY=3:A:Y:B:Y:C:Y", 3, 17},
      {"1:2:3:4:5:P:MESS=2:A:ALL:x:B:C:y:junk:PLAY=2:A:Y:C:Y", 2, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Split(c.text);
    const GameTextSections sections = FindSections(rig.run.mail);
    EXPECT_EQ(sections.message_blocks, c.blocks);
    EXPECT_EQ(sections.player_line, c.player_line);
  }
}

TEST_F(GameTextTest, SectionsAfterAMissingOneAreStillFound) {
  Split("1:2:3:4:5:P:x:y:PLAY=1:A:Y:GAME=1:LASTMOVE=0101");
  const GameTextSections sections = FindSections(rig.run.mail);
  EXPECT_EQ(sections.message_line, 0);
  EXPECT_EQ(sections.player_line, 9);
  EXPECT_EQ(sections.board_line, 12);
  EXPECT_EQ(sections.last_move_line, 0);  // the board's 63 cell lines run past the text
}

TEST_F(GameTextTest, AGameLineAtTheVeryEndIsFound) {
  std::vector<std::string> lines(999, "x");
  lines.push_back("GAME=3");
  lines.push_back("4");
  Split(JoinLines(lines));
  const GameTextSections sections = FindSections(rig.run.mail);
  EXPECT_EQ(sections.board_line, 1000);
  EXPECT_EQ(GameLine(rig.run.mail, sections.board_line + 1), "");
}

// Colons in values are written as semicolons. Otherwise "a:b:c" alone would add two lines and
// shift every section after it.
TEST_F(GameTextTest, ColonsInsideValuesCannotShiftLines) {
  OutgoingText out = Outgoing({"AN:NA", "BORIS"});
  out.line1 = "a:b:c";
  out.line2 = "d:";
  Split(ComposeGameText(out));
  EXPECT_EQ(rig.run.mail.GameRecordLineCount, 84);
  EXPECT_EQ(GameLine(rig.run.mail, 1), "a;b;c");
  EXPECT_EQ(GameLine(rig.run.mail, 2), "d;");
  EXPECT_EQ(GameLine(rig.run.mail, 15), "AN;NA");
}

TEST_F(GameTextTest, ALongCarriedLineIsShortenedUntilTheTextFits) {
  OutgoingText out = Outgoing({"ANNA", "BORIS"});
  const std::string plain = ComposeGameText(out);
  out.line1 = std::string(2000, 'L');
  const std::string text = ComposeGameText(out);
  EXPECT_EQ(text.size(), kGameTextLength);
  EXPECT_EQ(text.substr(text.size() - 5), ":STOP");
  EXPECT_EQ(text.substr(0, 1500 - plain.size() + 10), std::string(1500 - plain.size() + 10, 'L'));
  Split(text);
  EXPECT_EQ(GameLine(rig.run.mail, 3), "14-05-95");
}

TEST_F(GameTextTest, EveryCarriedLineGivesWayWhenNeeded) {
  OutgoingText out = Outgoing({"ANNA", "BORIS", "CLARA", "DAVID"});
  out.line1 = std::string(600, '1');
  out.line2 = std::string(600, '2');
  out.start_date = std::string(600, '3');
  out.game_id = std::string(600, '4');
  const std::string text = ComposeGameText(out);
  ASSERT_EQ(text.size(), kGameTextLength);
  Split(text);
  EXPECT_EQ(GameLine(rig.run.mail, 1), "");
  EXPECT_EQ(GameLine(rig.run.mail, 2), "");
  EXPECT_EQ(GameLine(rig.run.mail, 4), std::string(600, '4'));
  // The emptied lines keep their colons, so the sections stay where they were.
  EXPECT_EQ(FindSections(rig.run.mail).last_move_line, 93);
}

TEST_F(GameTextTest, BoardCellsAreDigitsOrZero) {
  OutgoingText out = Outgoing({"ANNA", "BORIS"});
  // The blank and the x are both written as 0, and the 1 after them keeps its place.
  out.board_cells = "5 x1" + std::string(60, ' ');
  Split(ComposeGameText(out));
  EXPECT_EQ(GameLine(rig.run.mail, 19), "GAME=5");
  EXPECT_EQ(GameLine(rig.run.mail, 20), "0");
  EXPECT_EQ(GameLine(rig.run.mail, 21), "0");
  EXPECT_EQ(GameLine(rig.run.mail, 22), "1");
}

}  // namespace
}  // namespace truv::test
