// Whole MailMode runs, from the incoming record to the outgoing one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <csignal>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "mail/mail_fixture.h"

namespace truv::test {
namespace {

const std::string kBlankMessage(kMessageTextLength, ' ');
const std::string kFullBoardTune = "MBT90O3L4C+L12C+L16C+L4C+L12EL16DL12DL16C+L12C+L16C+L2C+";

class MailRunTest : public ::testing::Test {
 protected:
  MailRunTest() {
    rig.InstallPictures();
    WriteRegistry(rig, "ANNA");
  }
  std::filesystem::path InFile() const { return rig.drive_dir() / "TRUV" / "TRUV-IN.DAT"; }
  std::filesystem::path OutFile() const { return rig.drive_dir() / "TRUV" / "TRUV-OUT.DAT"; }
  void Incoming(const GameTextParts& parts) {
    WriteFile(InFile(), InRecordBytes("", parts.sender, TextOf(parts)));
  }
  // Queues the whole key script before StartUp runs and hands back the RunEnd that closes the run.
  // Most tests then expect no keys left: a question that is skipped leaves a key behind, so that
  // check also guards the number of questions.
  RunEnd Play(std::string_view keys) {
    rig.Keys(keys);
    return rig.ExpectEnd([&] { StartUp(rig.run); });
  }
  std::string Outgoing() const { return ReadFile(OutFile()); }
  std::size_t KeysLeft() const { return rig.keyboard.keys_left(); }

  TestRig rig{"C:\\"};
};

// The reply ANNA sends after BORIS's move of the default text.
GameTextParts Reply() {
  GameTextParts parts;
  parts.sender = "ANNA";
  parts.counter = "8";
  parts.blocks = {{"ALL", ""}, {"BORIS", ""}};
  return parts;
}

// The cursor starts at row 1, column 1, so two Downs and four Rights reach row 3, column 5. Enter
// places the counter, Space leaves the notice that nobody has won, and N declines the message to
// BORIS.
TEST_F(MailRunTest, AMoveWritesTheNextTurn) {
  Incoming(GameTextParts{});
  const RunEnd end = Play("Enter Space Down Down Right Right Right Right Enter Space N");
  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_EQ(KeysLeft(), 0u);
  GameTextParts reply = Reply();
  reply.rows[2] = "    1   ";
  reply.rows[3] = "   11   ";
  reply.last_move = "030504050505";  // placed, captured, closing own counter
  EXPECT_EQ(Outgoing(), OutRecordBytes(TextOf(reply), "BORIS", 'P'));
  EXPECT_EQ(rig.drive.flush_count(), 2u) << "only the new record and its folder need a flush";
  EXPECT_TRUE(Logged(rig, "22 3 14 ANNA please make your move."));
  EXPECT_TRUE(Logged(rig, "22 3 14 Nobody has won yet, press any key."));
  EXPECT_TRUE(Logged(rig, "22 3 14 Would you like to send a message to              "));
  EXPECT_TRUE(Logged(rig, "23 3 14 BORIS (Y/N)"));
}

// ANNA's counter at row 1, column 2 stands beside BORIS's at column 1 with the board edge behind
// it, so she can close no line. BORIS could still move at column 3, which is why the game goes on
// with P and does not end in results.
TEST_F(MailRunTest, APassSendsThePassMarker) {
  GameTextParts incoming;
  incoming.rows = {"21      ", "        ", "        ", "        ",
                   "        ", "        ", "        ", "        "};
  Incoming(incoming);
  const RunEnd end = Play("Enter Space Right Esc P Space N");
  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_EQ(KeysLeft(), 0u);
  GameTextParts reply = Reply();
  reply.rows = incoming.rows;
  reply.blocks[0].second = "!TRUV PASS!";
  // With no counter placed, the last move is only the square under the cursor: one Right from the
  // corner gives row 1, column 2.
  reply.last_move = "0102";
  EXPECT_EQ(Outgoing(), OutRecordBytes(TextOf(reply), "BORIS", 'P'));
  EXPECT_EQ(rig.run.game.PassFlag, 0);
}

// ANNA places at row 1, column 3, captures column 2 and closes on column 1. That takes BORIS's
// last counter, so the record names ANNA, where the games that end by results name BORIS.
TEST_F(MailRunTest, AWinEndsTheGameWithTheWinnerToMoveNext) {
  GameTextParts incoming;
  incoming.rows = {"12      ", "        ", "        ", "        ",
                   "        ", "        ", "        ", "        "};
  Incoming(incoming);
  const RunEnd end = Play("Enter Space Right Right Enter Space N");
  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_EQ(KeysLeft(), 0u);
  GameTextParts reply = Reply();
  reply.counter = "7";
  reply.letter = "R";
  reply.rows = {"111     ", "        ", "        ", "        ",
                "        ", "        ", "        ", "        "};
  reply.last_move = "010301020101";
  EXPECT_EQ(Outgoing(), OutRecordBytes(TextOf(reply), "ANNA", 'R'));
  EXPECT_TRUE(Logged(rig, "22 3 14 Game over, ANNA won.  Press any key"));
  EXPECT_TRUE(Logged(rig, "18 8 15 Congratulations ANNA"));
  EXPECT_TRUE(Logged(rig, "19 8 15 You Are A Winner!"));
  EXPECT_FALSE(Logged(rig, "22 3 14 Nobody has won yet, press any key."));
  EXPECT_EQ(rig.speaker.tunes().size(), 1u);
}

TEST_F(MailRunTest, AFullBoardEndsTheGameWithTheResults) {
  GameTextParts incoming;
  incoming.rows.fill("22222222");
  incoming.rows[7] = "1222222 ";
  Incoming(incoming);
  const RunEnd end = Play(
      "Enter Space Down Down Down Down Down Down Down Right Right Right Right Right Right "
      "Right Enter Space N");
  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_EQ(KeysLeft(), 0u);
  GameTextParts reply = Reply();
  reply.counter = "7";
  reply.letter = "R";
  reply.rows = incoming.rows;
  reply.rows[7] = "11111111";
  // The move runs left along the whole row: 0808 is placed, 0807 to 0802 are six captures and 0801
  // closes. Column 8 and the diagonal hold no 1 to close on, so nothing else turns.
  reply.last_move = "08080807080608050804080308020801";
  EXPECT_EQ(Outgoing(), OutRecordBytes(TextOf(reply), "BORIS", 'R'));
  EXPECT_TRUE(Logged(rig, "22 3 14 Results : P1 = 08 P2 = 56 P3 = 00 P4 = 00        "));
  EXPECT_FALSE(Logged(rig, "22 3 14 Nobody has won yet, press any key."));
  EXPECT_FALSE(Logged(rig, "18 8 15 Congratulations ANNA"));
}

// The corner stays empty: no line through it can ever be closed.
const std::array<std::string, 8> kBlockedRows = {" 2222222", "21111111", "21111111", "21111111",
                                                 "21111111", "21111111", "21111111", "21111111"};

// The move at row 8, column 8 captures column 7 and closes on column 6, which turns the board into
// kBlockedRows. From the empty corner the row and the column then hold only 2s and the diagonal
// only 1s, so neither player has a counter to close on.
TEST_F(MailRunTest, AMoveAfterWhichNobodyCanMoveEndsTheGameWithTheResults) {
  GameTextParts incoming;
  incoming.rows = kBlockedRows;
  incoming.rows[7] = "2111112 ";
  Incoming(incoming);
  const RunEnd end = Play(
      "Enter Space Down Down Down Down Down Down Down Right Right Right Right Right Right "
      "Right Enter Space N");
  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_EQ(KeysLeft(), 0u);
  GameTextParts reply = Reply();
  reply.counter = "7";
  reply.letter = "R";
  reply.rows = kBlockedRows;
  reply.last_move = "080808070806";
  EXPECT_EQ(Outgoing(), OutRecordBytes(TextOf(reply), "BORIS", 'R'));
  EXPECT_TRUE(Logged(rig, "22 3 14 Results : P1 = 49 P2 = 14 P3 = 00 P4 = 00        "));
  EXPECT_TRUE(Logged(rig, "23 3 14 ANNA won with most counters"));
  EXPECT_FALSE(Logged(rig, "22 3 14 Nobody has won yet, press any key."));
  EXPECT_EQ(rig.speaker.tunes(), std::vector<std::string>{kFullBoardTune});
}

// The blocked board arrives from BORIS this time, so the results come without asking ANNA for a
// move. No square is chosen, and the last move is written as row 00, column 00, outside the board.
TEST_F(MailRunTest, AReceivedGameThatNobodyCanMoveInEndsWithTheResults) {
  GameTextParts incoming;
  incoming.rows = kBlockedRows;
  Incoming(incoming);
  const RunEnd end = Play("Enter Space N");
  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_EQ(KeysLeft(), 0u);
  GameTextParts reply = Reply();
  reply.counter = "7";
  reply.letter = "R";
  reply.rows = kBlockedRows;
  reply.last_move = "0000";
  EXPECT_EQ(Outgoing(), OutRecordBytes(TextOf(reply), "BORIS", 'R'));
  EXPECT_TRUE(Logged(rig, "22 3 14 Results : P1 = 49 P2 = 14 P3 = 00 P4 = 00        "));
  EXPECT_FALSE(Logged(rig, "22 3 14 ANNA please make your move."));
  EXPECT_EQ(rig.speaker.tunes(), std::vector<std::string>{kFullBoardTune});
}

// A copy that writes the player count after "MESS=" claims three blocks for
// players ANNA, a blank slot and CLARA, and writes two.
TEST_F(MailRunTest, AnOverstatedBlockCountIsReadAndAnsweredWithTheBlocksWritten) {
  GameTextParts incoming;
  incoming.sender = "CLARA";
  incoming.names = {"ANNA", "", "CLARA"};
  incoming.flags = {'Y', 'N', 'Y'};
  incoming.blocks = {{"ALL", "HELLO ANNA"}, {"ANNA", ""}};
  incoming.rows[3] = "   13   ";
  incoming.rows[4] = "   31   ";
  std::vector<std::string> lines = TextLines(incoming);
  // The seventh line must be the block count before it is overwritten; after a change of layout
  // the test would otherwise damage some other line.
  ASSERT_EQ(lines[6], "MESS=2");
  lines[6] = "MESS=3";
  WriteFile(InFile(), InRecordBytes("", "CLARA", JoinLines(lines)));

  const RunEnd end = Play("Enter Space Down Down Right Right Right Right Enter Space N N");
  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_EQ(KeysLeft(), 0u);
  EXPECT_TRUE(Logged(rig, "13 8 13 HELLO ANNA" + std::string(30, ' ')));
  // A reader that trusted the count would take player lines for a third block. That ANNA is still
  // found among the players shows that it stopped at the blocks written.
  EXPECT_FALSE(Logged(rig, "22 3 14 WARNING!  Current player not entered, try again ("));
  GameTextParts reply = incoming;
  reply.sender = "ANNA";
  reply.counter = "8";
  reply.blocks = {{"ALL", ""}, {"CLARA", ""}};
  reply.rows[2] = "    1   ";
  reply.rows[3] = "   11   ";
  reply.last_move = "030504050505";
  EXPECT_EQ(Outgoing(), OutRecordBytes(TextOf(reply), "CLARA", 'P'));
}

// The record replaces the start of the file and does not cut the rest. The flag byte and 174 old
// bytes are the last 175 of 1700, so the flag stands at offset 1525 and the record ends after 1526
// bytes.
TEST_F(MailRunTest, AnOutgoingFileLongerThanARecordKeepsItsTail) {
  Incoming(GameTextParts{});
  WriteFile(OutFile(), std::string(1700, 'q'));
  Play("Enter Space Down Down Right Right Right Right Enter Space N");
  const std::string written = Outgoing();
  ASSERT_EQ(written.size(), 1700u);
  EXPECT_EQ(written.substr(exchange_field::kModeFlag.offset), "P" + std::string(174, 'q'));
}

// A FIFO is a path that exists but is no regular file. The check comes before the move question,
// so ANNA does not play a turn that cannot be stored. Opening a FIFO for writing could also wait
// without end for a reader.
TEST_F(MailRunTest, AnOutgoingFileThatCannotBeWrittenEndsTheRunBeforeTheMove) {
  Incoming(GameTextParts{});
  ASSERT_EQ(::mkfifo(OutFile().c_str(), 0644), 0);
  const RunEnd end = Play("Enter");
  EXPECT_EQ(end.exit_code(), 1);
  EXPECT_EQ(end.message(), "truv: \\TRUV\\TRUV-OUT.DAT: not a regular file");
  EXPECT_FALSE(Logged(rig, "22 3 14 ANNA please make your move."));
}

// ZOE is not one of the players, so the warning comes first. The key x is no answer and brings it
// again, Y tries again with the same result, and N gives up: three warnings in all.
TEST_F(MailRunTest, ANotEnteredPlayerWhoGivesUpWritesACancelRecord) {
  WriteRegistry(rig, "ZOE");
  Incoming(GameTextParts{});
  const RunEnd end = Play("x Y N");
  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_EQ(KeysLeft(), 0u);
  EXPECT_EQ(Outgoing(), CancelRecordBytes());
  int warnings = 0;
  for (const std::string& line : rig.text_log.lines()) {
    warnings += line == "22 3 14 WARNING!  Current player not entered, try again (" ? 1 : 0;
  }
  EXPECT_EQ(warnings, 3);
}

// An empty file reads as a record with no players, so ANNA is not found and N gives up. The size
// check shows that the run leaves the incoming file at zero bytes.
TEST_F(MailRunTest, AnEmptyIncomingFileIsAGameWithoutPlayers) {
  WriteFile(InFile(), "");
  const RunEnd end = Play("N");
  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_EQ(Outgoing(), CancelRecordBytes());
  EXPECT_EQ(std::filesystem::file_size(InFile()), 0u);
}

TEST_F(MailRunTest, EscAtTheMessagesWritesACancelRecord) {
  Incoming(GameTextParts{});
  const RunEnd end = Play("Esc");
  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_EQ(Outgoing(), CancelRecordBytes());
}

// SIGTERM's handler raises the flag: Esc at the next wait, here the message screen.
TEST_F(MailRunTest, ATerminateRequestAtTheMessagesWritesACancelRecord) {
  Incoming(GameTextParts{});
  volatile std::sig_atomic_t terminate_flag = 1;
  rig.keyboard.CloseWhenRaised(&terminate_flag);
  const RunEnd end = Play("Enter Space");
  EXPECT_EQ(end.exit_code(), 0);
  // Both scripted keys stay unread, because the raised flag answers the first wait in place of the
  // queue.
  EXPECT_EQ(KeysLeft(), 2u);
  EXPECT_EQ(Outgoing(), OutRecordBytes("", "", 'C'));
}

TEST_F(MailRunTest, EscAtAQuestionWritesNothing) {
  // Each script presses Esc one question later than the script before it. The last one accepts the
  // offer, leaves three message lines empty with Enter and presses Esc at the question that
  // follows them.
  const char* const key_scripts[] = {
      "Enter Esc",                                                      // make your move
      "Enter Space Down Down Right Right Right Right Enter Esc",        // nobody has won yet
      "Enter Space Down Down Right Right Right Right Enter Space Esc",  // message offer
      "Enter Space Down Down Right Right Right Right Enter Space Y Enter Enter Enter Esc",
  };
  for (const char* keys : key_scripts) {
    TestRig local{"C:\\"};
    local.InstallPictures();
    WriteRegistry(local, "ANNA");
    WriteFile(local.drive_dir() / "TRUV" / "TRUV-IN.DAT",
              InRecordBytes("", "BORIS", TextOf(GameTextParts{})));
    // An old file filled with k is in place, so a write of any kind, a cancel record too, would
    // show as a difference.
    const std::string before(1600, 'k');
    WriteFile(local.drive_dir() / "TRUV" / "TRUV-OUT.DAT", before);
    local.Keys(keys);
    const RunEnd end = local.ExpectEnd([&] { StartUp(local.run); });
    EXPECT_EQ(end.exit_code(), 0) << keys;
    EXPECT_EQ(local.keyboard.keys_left(), 0u) << keys;
    EXPECT_EQ(ReadFile(local.drive_dir() / "TRUV" / "TRUV-OUT.DAT"), before) << keys;
  }
}

TEST_F(MailRunTest, EscAtTheWarningWritesNothing) {
  WriteRegistry(rig, "ZOE");
  Incoming(GameTextParts{});
  Play("Esc");
  EXPECT_FALSE(std::filesystem::exists(OutFile()));
}

// Three Downs and three Rights lead to row 4, column 4, which is taken. Space clears the notice
// and the cursor stays there, so Up and Right lead to row 3, column 5, the legal move of the first
// test.
TEST_F(MailRunTest, AnOccupiedSquareIsRefusedWithTheMailNotice) {
  Incoming(GameTextParts{});
  Play("Enter Space Down Down Down Right Right Right Enter Space Up Right Enter Space N");
  EXPECT_EQ(KeysLeft(), 0u);
  EXPECT_TRUE(Logged(rig, "22 3 14 Invalid.  A players' counter already exists here."));
  EXPECT_EQ(Outgoing().substr(kGameTextLength), PadRight("BORIS", kNameWidth) + "P");
}

TEST_F(MailRunTest, AReceivedMoveIsShownWithoutARecord) {
  GameTextParts incoming;
  incoming.letter = "M";
  Incoming(incoming);
  const RunEnd end = Play("Enter Space");
  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_TRUE(Logged(rig, "22 3 14 BORIS made this move, press any key"));
  EXPECT_FALSE(std::filesystem::exists(OutFile()));
}

TEST_F(MailRunTest, AReceivedPassIsShownAsAPass) {
  GameTextParts incoming;
  incoming.letter = "M";
  // The marker in the ALL block changes the notice from a move to a pass; the turn letter is M for
  // both.
  incoming.blocks[0].second = "!TRUV PASS!";
  Incoming(incoming);
  Play("Enter Space");
  EXPECT_TRUE(Logged(rig, "22 3 14 BORIS decided to pass, press any key"));
  EXPECT_TRUE(Logged(rig, "13 8 13 !TRUV PASS!" + std::string(29, ' ')));
  EXPECT_FALSE(std::filesystem::exists(OutFile()));
}

TEST_F(MailRunTest, AReceivedResultShowsTheCounts) {
  GameTextParts incoming;
  incoming.letter = "R";
  incoming.rows = {"111     ", "        ", "        ", "        ",
                   "        ", "        ", "        ", "        "};
  Incoming(incoming);
  Play("Enter Space");
  EXPECT_TRUE(Logged(rig, "9 11 10 R E S U L T"));
  EXPECT_TRUE(Logged(rig, "22 3 14 Results : P1 = 03 P2 = 00 P3 = 00 P4 = 00        "));
  EXPECT_TRUE(Logged(rig, "23 3 14 ANNA won with most counters"));
  EXPECT_EQ(rig.speaker.tunes().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(OutFile()));
}

TEST_F(MailRunTest, AnUnknownTurnLetterEndsAtOnce) {
  for (const char* letter : {"X", ""}) {
    TestRig local{"C:\\"};
    local.InstallPictures();
    WriteRegistry(local, "ANNA");
    GameTextParts incoming;
    incoming.letter = letter;
    WriteFile(local.drive_dir() / "TRUV" / "TRUV-IN.DAT",
              InRecordBytes("", "BORIS", TextOf(incoming)));
    local.Keys("Enter");
    const RunEnd end = local.ExpectEnd([&] { StartUp(local.run); });
    EXPECT_EQ(end.exit_code(), 0);
    EXPECT_EQ(local.keyboard.keys_left(), 0u);
    EXPECT_FALSE(std::filesystem::exists(local.drive_dir() / "TRUV" / "TRUV-OUT.DAT"));
  }
}

// PLAY= stands on the seventh line, where the other texts have MESS=. The run still takes one
// Enter and then ends, with nothing written on row 9, where a received result shows its heading.
TEST_F(MailRunTest, NoMessageSectionEndsWithoutATurn) {
  WriteFile(InFile(), InRecordBytes("", "BORIS", "1:2:3:4:5:P:PLAY=2:ANNA:Y:BORIS:Y"));
  const RunEnd end = Play("Enter");
  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_EQ(KeysLeft(), 0u);
  EXPECT_EQ(LogAtRow(rig, 9), std::vector<std::string>{});
  EXPECT_FALSE(std::filesystem::exists(OutFile()));
}

// A message has three lines, which is why the script presses Enter three times before the question
// whether the text is right. N goes back to the same text, so typing H changes only its first
// letter.
TEST_F(MailRunTest, ThreePlayersWriteToAllAndToOneAnother) {
  GameTextParts incoming;
  incoming.names = {"ANNA", "BORIS", "CLARA"};
  incoming.flags = {'Y', 'Y', 'Y'};
  incoming.blocks = {{"ALL", ""}, {"ANNA", ""}, {"CLARA", ""}};
  incoming.rows = {"        ", "        ", "   3    ", "   12   ",
                   "   21   ", "        ", "        ", "        "};
  Incoming(incoming);
  // To all: "hello all", then not happy, "H" over the first letter; to BORIS: "hi"; not to CLARA.
  const RunEnd end = Play(
      "Enter Space Down Down Right Right Right Right Enter Space "
      "Y \"hello all\" Enter Enter Enter N H Enter Enter Enter Y "
      "Y \"hi\" Enter Enter \"two:\" Enter Y N");
  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_EQ(KeysLeft(), 0u);
  GameTextParts reply = incoming;
  reply.sender = "ANNA";
  reply.counter = "8";
  reply.blocks = {
      {"ALL", "Hello all"}, {"BORIS", "hi" + std::string(78, ' ') + "two"}, {"CLARA", ""}};
  reply.rows[2] = "   31   ";
  reply.rows[3] = "   11   ";
  reply.last_move = "030504050505";  // placed, captured, closing own counter
  EXPECT_EQ(Outgoing(), OutRecordBytes(TextOf(reply), "BORIS", 'P'));
  EXPECT_TRUE(Logged(rig, "10 11 10 Send To ALL"));
  EXPECT_TRUE(Logged(rig, "12 8 10 To BORIS                    "));
  EXPECT_TRUE(Logged(rig, "22 3 14 Would you like to send the same message to all   "));
  EXPECT_TRUE(Logged(rig, "23 3 14 CLARA (Y/N)"));
}

// With BORIS's flag at N two offers remain, to all and to CLARA, and two N keys answer them. BORIS
// stays in the player list, so the slot numbers still fit the counters on the board.
TEST_F(MailRunTest, NoOfferToAPlayerWhoIsNotEntered) {
  GameTextParts incoming;
  incoming.names = {"ANNA", "BORIS", "CLARA"};
  incoming.flags = {'Y', 'N', 'Y'};
  incoming.blocks = {{"ALL", ""}, {"ANNA", ""}, {"CLARA", ""}};
  Incoming(incoming);
  const RunEnd end = Play("Enter Space Down Down Right Right Right Right Enter Space N N");
  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_EQ(KeysLeft(), 0u);
  EXPECT_FALSE(Logged(rig, "23 3 14 BORIS (Y/N)"));
  EXPECT_TRUE(Logged(rig, "23 3 14 CLARA (Y/N)"));
  const std::string text = Outgoing().substr(0, kGameTextLength);
  EXPECT_NE(text.find(":PLAY=3:ANNA:Y:BORIS:N:CLARA:Y:GAME="), std::string::npos);
}

// ANNA places at column 3 and takes BORIS's only counter, which leaves 1113. The turn goes to
// CLARA though her counter can close no line, since the board edge lies behind the 1s. BORIS is
// still offered a message: all three N keys are used.
TEST_F(MailRunTest, AWipedOutPlayerIsSkippedForTheNextTurn) {
  GameTextParts incoming;
  incoming.names = {"ANNA", "BORIS", "CLARA"};
  incoming.flags = {'Y', 'Y', 'Y'};
  incoming.blocks = {{"ALL", ""}, {"ANNA", ""}, {"CLARA", ""}};
  incoming.rows = {"12 3    ", "        ", "        ", "        ",
                   "        ", "        ", "        ", "        "};
  Incoming(incoming);
  Play("Enter Space Right Right Enter Space N N N");
  EXPECT_EQ(KeysLeft(), 0u);
  EXPECT_EQ(Outgoing().substr(kGameTextLength), PadRight("CLARA", kNameWidth) + "P");
}

}  // namespace
}  // namespace truv::test
