/*
 * Runs the mail tool's commands against a temporary drive directory and compares exit codes,
 * printed lines and the bytes left in the record files. A case composes a game text from
 * GameTextParts, wraps it with InRecordBytes or OutRecordBytes and puts it on the drive, and Mail
 * then runs the tool there. The show cases look at the decoding, the check cases at the findings
 * and the exit code, and the new cases at what may replace a waiting record. Googletest builds a
 * fresh fixture for each test, but the rows of a table share one drive, so loops whose rows need
 * different files remove or rewrite them first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "mail_fixture.h"
#include "tools/mail/mail_new.h"

namespace truv {
namespace {

using test::GameTextOf;
using test::GameTextParts;
using test::Holds;
using test::InRecordBytes;
using test::Mail;
using test::OutRecordBytes;

// The registry makes BOB the local player and lists ANN and CARL, so a default GameTextParts, sent
// by ANN in a game of ANN and BOB, is BOB's turn. Neither record file exists until a test puts one
// there.
class MailToolTest : public ::testing::Test {
 protected:
  void SetUp() override { test::MakeDrive(drive(), "BOB", {"ANN", "CARL"}); }
  const std::filesystem::path& drive() const { return dir.path(); }
  void PutIn(std::string_view record) const { test::WriteFile(test::InFile(drive()), record); }
  void PutOut(std::string_view record) const { test::WriteFile(test::OutFile(drive()), record); }
  std::string In() const { return test::ReadFile(test::InFile(drive())); }

  test::TempDir dir;
};

TEST_F(MailToolTest, ShowDecodesTheIncomingRecordAsTheGameReadsIt) {
  GameTextParts parts;
  // 9 letters and 31 blanks fill 40 columns, so SECOND LINE begins the second row of the message.
  // The text is then 51 characters long, and padding it to kMessageTextLength leaves the 69 blanks
  // that show reports.
  parts.message_to_all = "HELLO BOB" + std::string(31, ' ') + "SECOND LINE";
  std::string record = InRecordBytes("", "ANN", GameTextOf(parts));
  // Both replacements are as long as what they replace (12 and 3 bytes), so the other fields keep
  // their offsets. 1673 + 3 = 1676, so the code takes the last three bytes of the record.
  record.replace(0, 12, "MYBOARD.QWK ");
  record.replace(1673, 3, " 7 ");
  PutIn(record);
  const test::ToolResult result = Mail(drive(), {"show"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  for (const char* line : {
           "incoming record \\TRUV\\TRUV-IN.DAT: 1676 bytes\n",
           "  PacketName    \"MYBOARD.QWK\"\n",
           "  Status        \"\": a game in progress\n",
           "  SenderName    \"ANN\"\n",
           "  BbsCode       \" 7 \"\n",
           "          1  A GAME\n",
           "          6  P\n",
           "         10  HELLO BOB                               SECOND LINE  [+69 blanks]\n",
           "      19-26  GAME=0 0 0 0 0 0 0 0\n",
           "      43-50  0 0 0 1 2 0 0 0\n",
           "         83  LASTMOVE=03050405\n",
           "      turn letter   \"P\" (line 6): a game in progress: the player who receives it "
           "moves\n",
           "        from \"ANN\" to \"ALL\":\n          | HELLO BOB\n          | SECOND LINE\n",
           "        from \"ANN\" to \"BOB\": nothing written\n",
           "        1  \"ANN\"                       entered Y   2 counters  (light red)\n",
           "          3  .  .  .  . [.] .  .  .\n",
           "          4  .  .  .  1 (2) .  .  .\n",
           "      last move     line 83: placed at 3,5; turned 4,5\n",
           "  whose turn:   the player at this drive, \"BOB\"\n",
           "                after \"ANN\" the turn order gives \"BOB\"\n",
           "outgoing record \\TRUV\\TRUV-OUT.DAT: none, the file does not exist\n",
       }) {
    // Holds searches the whole output, so the loop fixes the wording of the lines but not their
    // order.
    EXPECT_TRUE(Holds(result.out, line)) << "no [" << line << "] in\n" << result.out;
  }
  // Looking for the outgoing record must not bring it into being, as opening a missing file for
  // writing would.
  EXPECT_FALSE(std::filesystem::exists(test::OutFile(drive()))) << "show created a file";
}

TEST_F(MailToolTest, ShowMarksThePlacedCounterAndAPass) {
  // The pass text changes how the last move is read: its first position becomes the cursor's place
  // instead of a placed counter, while the others still count as turned. Square brackets mark the
  // first position and round ones the turned counters. The sign inside comes from the board, which
  // the fixture does not adapt to the move, so 3,5 shows a dot.
  GameTextParts parts;
  parts.message_to_all = "!TRUV PASS!";
  parts.last_move = {{3, 5}, {4, 5}, {5, 5}};
  PutOut(OutRecordBytes(GameTextOf(parts), "BOB", 'P'));
  const test::ToolResult result = Mail(drive(), {"show"});
  for (const char* line : {
           "  NextPlayerName \"BOB\"\n",
           "  ModeFlag      \"P\": the game goes on: \"BOB\" moves next\n",
           "        from \"ANN\" to \"ALL\": a pass\n",
           "          3  .  .  .  . [.] .  .  .\n",
           "          5  .  .  .  2 (1) .  .  .\n",
           "      last move     line 83: passed, the cursor on 3,5; turned 4,5 5,5\n",
       }) {
    EXPECT_TRUE(Holds(result.out, line)) << "no [" << line << "] in\n" << result.out;
  }
}

TEST_F(MailToolTest, ShowExplainsANewGameACancelAndAShortFile) {
  // The first 300 bytes still contain the status and the short game text, so both can be decoded
  // from a file that ends inside the record.
  PutIn(InRecordBytes("NEW GAME", "SYSOP", "FROM THE BOARD").substr(0, 300));
  PutOut(OutRecordBytes("", "", 'C'));
  const test::ToolResult result = Mail(drive(), {"show"});
  for (const char* line : {
           "incoming record \\TRUV\\TRUV-IN.DAT: 300 bytes, short of the record's 1676: the rest "
           "reads as 0x00\n",
           "  Status        \"NEW GAME\": a new game, the next run sets it up\n",
           "  GameText      \"FROM THE BOARD\": line 1 of the new game's text (SenderName is line "
           "2)\n",
           "  ModeFlag      \"C\": a cancel: the run ended without a turn, there is no game to "
           "carry\n",
           "  GameText      blank\n",
       }) {
    EXPECT_TRUE(Holds(result.out, line)) << "no [" << line << "] in\n" << result.out;
  }
}

TEST_F(MailToolTest, ShowPrintsOddBytesEscaped) {
  GameTextParts parts;
  // The hex escape ends at the O, which is not a hex digit, so the name is B, the byte 0x01, O and
  // B.
  parts.players = {"ANN", "B\x01OB"};
  PutOut(OutRecordBytes(GameTextOf(parts), "B\x01OB", 'P'));
  const test::ToolResult result = Mail(drive(), {"show"});
  EXPECT_TRUE(Holds(result.out, "  NextPlayerName \"B\\x01OB\"\n")) << result.out;
  // The name stands in the player list of the game text as well as in NextPlayerName, so wherever
  // it is printed it has to be escaped.
  EXPECT_FALSE(Holds(result.out, "\x01"));
}

// One row of the check table. The expected text is matched with a newline after it, so it must run
// to the end of a report line.
struct CheckCase {
  std::string what;
  // Absent and empty differ: nullopt leaves no file on the drive, an empty string puts a file of
  // zero bytes there, and check reports a different problem for each.
  std::optional<std::string> in_record;  // none: no incoming file
  int exit_code;
  std::string expected;  // a line of the report
};

// The blank status marks a game in progress. The sender argument fills the record's own field and
// does not touch parts.sender inside the game text, so a caller who changes one must change the
// other to keep them in agreement.
std::string InGame(const GameTextParts& parts, std::string_view sender = "ANN") {
  return InRecordBytes("", sender, GameTextOf(parts));
}

// The rows fix the border between problems and notes: a problem gives exit code 1, while a note,
// as for a record meant for another player or a short file, leaves it at 0.
std::vector<CheckCase> CheckCases() {
  GameTextParts results;
  results.turn_letter = "R";
  GameTextParts strangers;
  strangers.players = {"ANN", "DORA"};
  GameTextParts odd_letter;
  odd_letter.turn_letter = "X";
  GameTextParts three;
  // After the sender ANN the turn order gives CARL, so BOB holds a record that is not for him,
  // although he is entered in the game.
  three.players = {"ANN", "CARL", "BOB"};
  three.board = std::string(27, '0') + "12" + std::string(6, '0') + "23" + std::string(27, '0');
  // A copy that writes the player count after "MESS=" claims a block for the blank slot.
  GameTextParts blank_middle;
  // The blank slot stays in the player list, but GameTextOf writes no message block for it, so the
  // text holds two blocks, to ALL and to BOB. BOB is player 3 here.
  blank_middle.players = {"ANN", "", "BOB"};
  // Counters carry the player's number, so ANN and BOB are 1 and 3 with the blank slot between
  // them.
  blank_middle.board =
      std::string(27, '0') + "13" + std::string(6, '0') + "31" + std::string(27, '0');
  std::string overstated = GameTextOf(blank_middle);
  // Both strings are 8 characters long, so nothing but the count changes: three blocks are claimed
  // and two are present. The expected report still names BOB's move, so the player section has to
  // be found in spite of the count.
  overstated.replace(overstated.find(":MESS=2:"), 8, ":MESS=3:");
  const std::string full = GameTextOf(GameTextParts{});
  // Cutting at the colon before GAME= keeps the messages and the players and drops the board with
  // what follows it.
  std::string no_board = full.substr(0, full.find(":GAME="));
  // The text without a message section does have a P as its sixth piece. The expected problem
  // shows that the letter does not count unless a MESS line follows.
  return {
      {"no file", std::nullopt, 1,
       "problem: there is no incoming record: \\TRUV\\TRUV-IN.DAT does not exist (truv-mail new "
       "puts a new game there)"},
      {"new game", InRecordBytes("NEW GAME", "SYSOP", ""), 0,
       "ready: the next run sets up a new game for \"BOB\""},
      {"our move", InGame(GameTextParts{}), 0,
       "ready: \"BOB\" moves: move 3 of game 10.00.00.42, from \"ANN\""},
      {"results", InGame(results), 0, "ready: the run shows the results of game 10.00.00.42"},
      {"not entered", InGame(strangers), 1,
       "problem: \"BOB\", the player at this drive, is not entered in this game (\"ANN\", "
       "\"DORA\"): the run asks to try again, then writes a cancel"},
      {"turn letter", InGame(odd_letter), 1,
       "problem: the turn letter \"X\" (line 6) is not P, R or M: the run ends without a turn"},
      {"blank text", InRecordBytes("", "ANN", ""), 1,
       "problem: the GameText is blank: there is no game in it"},
      {"no message section", InRecordBytes("", "ANN", "A:B:C:D:E:P:PLAY=1:BOB:Y:GAME=1"), 1,
       "problem: there is no MESS line, so no turn letter: the run ends without a turn"},
      {"no board", InRecordBytes("", "ANN", no_board), 1,
       "problem: there is no GAME= line: the board would come out empty"},
      {"overstated block count", InRecordBytes("", "ANN", overstated), 0,
       "ready: \"BOB\" moves: move 3 of game 10.00.00.42, from \"ANN\""},
      {"meant for another", InGame(three), 0,
       "note: by the turn order the record is for \"CARL\", not for \"BOB\""},
      {"empty file", std::string(), 1, "problem: the GameText is blank: there is no game in it"},
      {"short file", InGame(GameTextParts{}).substr(0, 1000), 0,
       "note: the file has 1000 of the record's 1676 bytes; the rest reads as 0x00"},
  };
}

TEST_F(MailToolTest, CheckSaysWhetherARunCanGoOnAndWhatIsWrong) {
  for (const CheckCase& c : CheckCases()) {
    SCOPED_TRACE(c.what);
    // Comes first so that the row without a record finds no file, not the one put there by an
    // earlier row.
    std::filesystem::remove(test::InFile(drive()));
    if (c.in_record)
      PutIn(*c.in_record);
    const test::ToolResult result = Mail(drive(), {"check"});
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_TRUE(Holds(result.out, c.expected + "\n")) << result.out;
  }
}

TEST_F(MailToolTest, CheckSaysWhenTheTurnOfTheIncomingGameIsOutAlready) {
  PutIn(InRecordBytes("", "ANN", GameTextOf(GameTextParts{})));
  const std::string note =
      "note: \\TRUV\\TRUV-OUT.DAT already holds \"BOB\"'s turn of this game (move 4, for "
      "\"ANN\"): a second run would replace it with another\n";
  // BOB's reply to the incoming move 3: the same game id, counter 3 + 1 = 4, and the board and
  // marks of placing at 4,3. The other rows each lack one part of this: the file, the turn, the
  // later counter or the game id.
  GameTextParts answer;
  answer.sender = "BOB";
  answer.move_counter = "4";
  answer.board = test::kBoardAfterBobAt43;
  answer.last_move = test::kMarksOfBobAt43;
  // Copied after the answer is complete, so that the game id is the one difference and a matching
  // move counter alone cannot bring out the note.
  GameTextParts other_game = answer;
  other_game.game_id = "11.00.00.7";
  struct Case {
    const char* what;
    std::optional<std::string> out_record;
    bool noted;
  };
  const std::vector<Case> cases = {
      {"the answer", OutRecordBytes(GameTextOf(answer), "ANN", 'P'), true},
      {"no outgoing file", std::nullopt, false},
      {"a cancel", OutRecordBytes("", "", 'C'), false},
      {"an older turn", OutRecordBytes(GameTextOf(GameTextParts{}), "BOB", 'P'), false},
      {"another game", OutRecordBytes(GameTextOf(other_game), "ANN", 'P'), false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(test::OutFile(drive()));
    if (c.out_record)
      PutOut(*c.out_record);
    const test::ToolResult result = Mail(drive(), {"check"});
    // The note is a warning and does not turn the exit code into 1.
    EXPECT_EQ(result.exit_code, 0) << c.what;
    EXPECT_EQ(Holds(result.out, note), c.noted) << c.what << "\n" << result.out;
  }
}

TEST_F(MailToolTest, CheckOfANewGameNamesWhatTheRegistryLacks) {
  // Replaces the registry from SetUp: the local player record is there with a blank name, and
  // there are no player or board records. The three lacks must come out of one run, so check may
  // not stop at the first.
  test::MakeDrive(drive(), "", {}, false);
  PutIn(InRecordBytes("NEW GAME", "", ""));
  const test::ToolResult result = Mail(drive(), {"check"});
  EXPECT_EQ(result.exit_code, 1);
  for (const char* line : {
           "problem: the registry names no local player (truv-reg set-local NAME)\n",
           "problem: the player list has nobody to play against (truv-reg add-player NAME)\n",
           "problem: the registry lists no bulletin board, and the set-up ends at the empty "
           "board list (truv-reg add-board ...)\n",
           "note: the SenderName is blank: line 2 of the game's text stays empty\n",
       }) {
    EXPECT_TRUE(Holds(result.out, line)) << "no [" << line << "] in\n" << result.out;
  }
}

TEST_F(MailToolTest, NewPutsANewGameRecordInPlace) {
  const test::ToolResult result = Mail(drive(), {"new", "--sender", "SYSOP", "--text", "MY GAME"});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  // Comparing whole records also covers the bytes outside the values given on the command line.
  EXPECT_EQ(In(), InRecordBytes("NEW GAME", "SYSOP", "MY GAME"));
  EXPECT_EQ(Mail(drive(), {"check"}).exit_code, 0);
}

TEST_F(MailToolTest, NewKeepsTheBytesOfALongerFile) {
  // 1700 - 1676 = 24 bytes lie past the record and have to survive, so new must overwrite the
  // front of the file without truncating it. The x characters hold no game, so --force is not
  // needed.
  PutIn(std::string(1700, 'x'));
  ASSERT_EQ(Mail(drive(), {"new", "--sender", "SYSOP"}).exit_code, 0);
  EXPECT_EQ(In(), InRecordBytes("NEW GAME", "SYSOP", "") + std::string(24, 'x'));
}

TEST_F(MailToolTest, NewRefusesValuesThatWouldBreakTheGameText) {
  PutIn("untouched");
  // The lengths are one past their limits, 26 against 25 and 201 against 200. A colon is refused
  // because it separates the lines of the game text.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"new", "--sender", "SYS:OP"}, "holds \":\""},
      {{"new", "--sender", std::string(26, 'S')}, "at most 25"},
      {{"new", "--sender", "SYSOP", "--text", "ONE:TWO"}, "which would split every text"},
      {{"new", "--sender", "SYSOP", "--text", std::string(201, 't')}, "at most 200"},
      {{"new"}, "new needs --sender NAME"},
  };
  for (const auto& [args, message] : cases) {
    const test::ToolResult result = Mail(drive(), args);
    EXPECT_NE(result.exit_code, 0);
    EXPECT_TRUE(Holds(result.err, message)) << result.err;
    // The values have to be checked before anything is written, or a refused command would already
    // have spoiled the waiting record.
    EXPECT_EQ(In(), "untouched");
  }
}

TEST_F(MailToolTest, NewKeepsAGameNotPlayedHereUnlessForced) {
  const std::string waiting = InGame(GameTextParts{});
  PutIn(waiting);
  const test::ToolResult refused = Mail(drive(), {"new", "--sender", "BOB"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_TRUE(Holds(refused.err,
                    "holds a game from \"ANN\" (move 3 of game 10.00.00.42) that has "
                    "not been played here yet; --force replaces it"))
      << refused.err;
  // A refusal leaves the waiting game byte for byte; the same command with --force then replaces
  // it.
  EXPECT_EQ(In(), waiting);
  EXPECT_EQ(Mail(drive(), {"new", "--sender", "BOB", "--force"}).exit_code, 0);
  EXPECT_EQ(In(), InRecordBytes("NEW GAME", "BOB", ""));
}

TEST_F(MailToolTest, NewReplacesAGameOnceTheOutgoingRecordAnswersIt) {
  // Same game id as the waiting record, counter one higher, BOB as sender. Board and last move
  // stay at their defaults, so new recognises the answer without a change in them.
  GameTextParts answer;
  answer.move_counter = "4";
  answer.sender = "BOB";
  GameTextParts other_game;
  other_game.game_id = "11.11.11.1";
  struct Case {
    std::string what;
    std::string in_record;
    std::string out_record;  // empty: no outgoing file
    bool replaced;
  };
  // The last three rows are replaced without an answer, since a new game not yet set up, a results
  // record and a text without a game hold no turn waiting to be played. A cancel counts as an
  // answer to the waiting game.
  const std::vector<Case> cases = {
      {"answered", InGame(GameTextParts{}), OutRecordBytes(GameTextOf(answer), "ANN", 'P'), true},
      {"cancelled", InGame(GameTextParts{}), OutRecordBytes("", "", 'C'), true},
      {"answer of another game", InGame(GameTextParts{}),
       OutRecordBytes(GameTextOf(other_game), "ANN", 'P'), false},
      {"a new game", InRecordBytes("NEW GAME", "ANN", ""), "", true},
      {"results", InGame([] {
         GameTextParts parts;
         parts.turn_letter = "R";
         return parts;
       }()),
       "", true},
      {"no game", InRecordBytes("", "ANN", "NOTHING"), "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutIn(c.in_record);
    std::filesystem::remove(test::OutFile(drive()));
    if (!c.out_record.empty())
      PutOut(c.out_record);
    const test::ToolResult result = Mail(drive(), {"new", "--sender", "BOB"});
    EXPECT_EQ(result.exit_code, c.replaced ? 0 : 1) << result.err;
    // The new game row starts with ANN as sender, so equality with BOB's record proves a
    // replacement there too.
    EXPECT_EQ(In() == InRecordBytes("NEW GAME", "BOB", ""), c.replaced);
  }
}

// Every later text of the game carries line 1: with four players, the longest names,
// every message written and a long last move, the text still fits its field whole.
TEST(MailNewTest, TheLongestFirstLineFitsTheFullestText) {
  OutgoingText out;
  out.line1 = std::string(tools::kLongestFirstLine, 'L');
  out.line2 = std::string(kNameWidth, 'S');
  out.start_date = "14-05-95";
  out.game_id = "23.59.59.199999";
  out.move_counter = "999999";
  out.turn_letter = "P";
  out.sender = std::string(kNameWidth, 'A');
  const std::vector<std::string> names = {
      std::string(kNameWidth, 'A'), std::string(kNameWidth, 'B'), std::string(kNameWidth, 'C'),
      std::string(kNameWidth, 'D')};
  // The sender gets no block of his own, so four players make four blocks: one to ALL and one to
  // each of the three others.
  out.messages.push_back({"ALL", std::string(kMessageTextLength, 'm')});
  for (int i = 1; i < 4; ++i)
    out.messages.push_back({names[i], std::string(kMessageTextLength, 'm')});
  for (const std::string& name : names)
    out.players.push_back({name, 'Y'});
  out.board_cells = std::string(64, '1');
  // A position takes four digits in the LASTMOVE line, so 40 of them add 160 characters.
  out.move_positions.assign(40, MovePosition{8, 8});
  const std::string text = ComposeGameText(out);
  // Ties kLongestFirstLine to the field: raising it, or letting another part of the text grow, has
  // to keep the total within kGameTextLength.
  EXPECT_LE(text.size(), kGameTextLength);
  // The colon straight after the line shows that it was written whole and not shortened.
  EXPECT_EQ(text.substr(0, tools::kLongestFirstLine + 1), out.line1 + ":");
}

// Records from other people's machines may hold anything: pieces of section lines,
// huge counts, colons everywhere, bytes of every value, files of any length.
TEST_F(MailToolTest, ShowAndCheckTakeAnyRecord) {
  // The NUL byte is built with a count and a character, because a string made from a plain literal
  // ends before its first NUL.
  const std::vector<std::string> pieces = {":",         "MESS",        "MESS=99999999999999",
                                           "PLAY=",     "PLAY=9",      "GAME=",
                                           "LASTMOVE=", "1",           "5",
                                           "BOB",       "ANN",         "P",
                                           "R",         "!TRUV PASS!", "0908",
                                           "9999",      "\x00",        std::string(1, '\0'),
                                           "\xff",      "  "};
  // A fixed seed gives the same 200 rounds in every run, so a failure can be repeated. The
  // unsigned product wraps modulo 2^32, and the shift drops the lowest bits, which repeat after
  // short periods in such a generator.
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xffff;
  };
  for (int round = 0; round < 200; ++round) {
    std::string text;
    // A new limit is drawn before each piece, so short texts are more frequent than long ones: at
    // 100 bytes, 101 of the 1600 possible limits end the loop.
    while (text.size() < next() % 1600)
      text += pieces[next() % pieces.size()];
    const char flags[] = {'P', 'R', 'C', 'M', '\0'};
    // The cut may fall anywhere from 0 bytes up; a draw of 1676 or more leaves the record whole.
    PutIn(InRecordBytes(round % 7 == 0 ? "NEW GAME" : "", "ANN", text).substr(0, next() % 1800));
    PutOut(OutRecordBytes(text, "BOB", flags[next() % 5]).substr(0, next() % 1600));
    const test::ToolResult shown = Mail(drive(), {"show"});
    EXPECT_EQ(shown.exit_code, 0) << shown.err;
    EXPECT_TRUE(Holds(shown.out, "outgoing record"));
    const test::ToolResult checked = Mail(drive(), {"check"});
    // Both codes are proper outcomes for a random record; another code would mean that check gave
    // up on it.
    EXPECT_TRUE(checked.exit_code == 0 || checked.exit_code == 1) << checked.err;
    // Expected under exit code 1 as well, so check has to reach its closing statement whatever the
    // record holds.
    EXPECT_TRUE(Holds(checked.out, "ready: ")) << checked.out;
  }
}

TEST_F(MailToolTest, UsageErrorsAndHelp) {
  // Code 2 stands for a command line that cannot be carried out as written, apart from the 1 that
  // check gives for a problem in the record. A surplus argument counts as such an error.
  EXPECT_EQ(Mail(drive(), {"frob"}).exit_code, 2);
  EXPECT_EQ(Mail(drive(), {}).exit_code, 2);
  EXPECT_EQ(Mail(drive(), {"show", "extra"}).exit_code, 2);
  const test::ToolResult help = Mail(drive(), {"--help"});
  EXPECT_EQ(help.exit_code, 0);
  for (const char* command : {"show", "check", "new --sender NAME [--text TEXT] [--force]",
                              "relay --history FOLDER DRIVE..."}) {
    EXPECT_TRUE(Holds(help.out, command)) << command;
  }
}

TEST_F(MailToolTest, ADriveWithoutTruvFolderIsReportedNotCreated) {
  // Needs a directory of its own, since SetUp has already made the TRUV folder in the fixture's.
  test::TempDir empty;
  const test::ToolResult result = Mail(empty.path(), {"show"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(Holds(result.err, "\\TRUV\\TRUV-IN.DAT: path not found")) << result.err;
  EXPECT_FALSE(std::filesystem::exists(empty.path() / "TRUV"));
}

}  // namespace
}  // namespace truv
