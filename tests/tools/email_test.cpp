/*
 * Checks how turns travel by mail: the settings and password are read, a record is packed into a
 * message and unpacked again, a received turn is held against the history, and a kept turn is
 * delivered into the drive. The turn checks start from texts built with GameTextParts, packed by
 * OutRecordBytes, and compare the problem text that CheckTurn returns, where an empty one means
 * the turn is accepted. Delivery is tested through the fetch command itself, with the drive's
 * files and mail history as the state that passes from step to step.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "mail_fixture.h"
#include "tools/common/tool_cli.h"
#include "tools/mail/email_config.h"
#include "tools/mail/email_history.h"
#include "tools/mail/email_message.h"
#include "tools/mail/email_send.h"
#include "tools/mail/email_turn_check.h"

namespace truv {
namespace {

using test::GameTextOf;
using test::GameTextParts;
using test::OutRecordBytes;

constexpr char kGoodSettings[] =
    "# comment\n"
    "address = bob@example.org\n"
    "smtp = smtps://mail.example.org:465\n"
    "imap = imap://mail.example.org:143\n"
    "login = bob\n"
    "password-file = secret\n"
    "player ANN = Ann@Example.org\n"
    "player BOB = bob@example.org\n";

// Gives the text of the ToolError an action throws. An action that is accepted gives "no refusal",
// which holds none of the expected fragments, so the search in it fails the test as well.
std::string RefusalOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const tools::ToolError& error) {
    return error.what();
  }
  return "no refusal";
}

TEST(EmailConfigTest, ReadsTheSettingsAndTheAddressBook) {
  test::TempDir dir;
  test::WriteFile(dir.path() / "mail.conf", kGoodSettings);
  const tools::EmailConfig config = tools::ReadEmailConfig(dir.path() / "mail.conf");
  EXPECT_EQ(config.address, "bob@example.org");
  EXPECT_EQ(config.smtp_url, "smtps://mail.example.org:465");
  EXPECT_EQ(config.imap_url, "imap://mail.example.org:143");
  // A relative password file is looked up beside the settings file, not in the current directory.
  EXPECT_EQ(config.password_file, dir.path() / "secret");
  // The settings name no folder, so this is the default.
  EXPECT_EQ(config.folder, "TRUV");
  EXPECT_EQ(config.AddressOf("ANN"), "Ann@Example.org");
  EXPECT_EQ(config.AddressOf("CARL"), std::nullopt);
  // Addresses are compared without regard to case, while AddressOf gives them back as they were
  // typed.
  EXPECT_EQ(config.PlayerAt("ann@example.ORG"), "ANN");
  EXPECT_EQ(config.PlayerAt("eve@example.org"), std::nullopt);
}

TEST(EmailConfigTest, RefusesSettingsThatAreWrongOrMissing) {
  const struct {
    std::string change;  // appended to the good settings, or the whole file when it starts with !
    std::string refusal;
  } cases[] = {
      {"smtp = http://mail.example.org\n", "line 9: the server must be smtps://"},
      {"imap = pop3://mail.example.org\n", "line 9: the server must be imaps://"},
      {"colour = red\n", "line 9: unknown setting 'colour'"},
      {"login =\n", "line 9: login has no value"},
      {"no equals sign\n", "line 9: a setting is NAME = VALUE"},
      {"player = ann@example.org\n", "'player' needs a name"},
      {"!address = a@b\nsmtp = smtp://h\nimap = imap://h\nlogin = a\n",
       "names no password-file and no password-variable"},
      {"!smtp = smtp://h\n", "does not say address"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    const std::string text = c.change[0] == '!' ? c.change.substr(1) : kGoodSettings + c.change;
    test::WriteFile(dir.path() / "mail.conf", text);
    EXPECT_NE(RefusalOf([&] { tools::ReadEmailConfig(dir.path() / "mail.conf"); }).find(c.refusal),
              std::string::npos)
        << c.change;
  }
}

TEST(EmailConfigTest, ThePasswordFileMayBeReadByItsOwnerOnly) {
  const struct {
    mode_t mode;
    std::string refusal;  // empty when the password is read
  } cases[] = {
      {0600, ""},
      {0400, ""},
      {0640, "may be read by others (mode 0640): allow only its owner (chmod 600"},
      {0604, "may be read by others (mode 0604)"},
      {0660, "may be read by others (mode 0660)"},
  };
  for (const auto& c : cases) {
    // Every case gets a new directory, because a file left at mode 0400 could not be opened for
    // writing again by an ordinary owner.
    test::TempDir dir;
    test::WriteFile(dir.path() / "mail.conf", kGoodSettings);
    test::WriteFile(dir.path() / "secret", "s3cret word\nsecond line\n");
    // The mode is set after writing, since a new file gets its mode from the process's umask.
    // Without it the outcome would depend on who runs the test.
    ASSERT_EQ(::chmod((dir.path() / "secret").c_str(), c.mode), 0);
    const tools::EmailConfig config = tools::ReadEmailConfig(dir.path() / "mail.conf");
    if (c.refusal.empty()) {
      // The password is the first line alone, without its line end but with the blank inside it.
      EXPECT_EQ(tools::ReadPassword(config), "s3cret word");
      continue;
    }
    const std::string refusal = RefusalOf([&] { tools::ReadPassword(config); });
    EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
    // The refusal may name the file and its mode but must not repeat what the file holds.
    EXPECT_EQ(refusal.find("s3cret"), std::string::npos);
  }
}

TEST(EmailConfigTest, APasswordFromTheEnvironmentOrNothingButAFile) {
  test::TempDir dir;
  test::WriteFile(dir.path() / "mail.conf",
                  std::string(kGoodSettings) + "password-variable = TRUV_EMAIL_TEST_PASSWORD\n");
  // A folder takes the place of the password file. Reading it would be refused, so the password
  // below can only have come from the variable, even though the settings name both sources.
  std::filesystem::create_directory(dir.path() / "secret");
  const tools::EmailConfig config = tools::ReadEmailConfig(dir.path() / "mail.conf");
  ::setenv("TRUV_EMAIL_TEST_PASSWORD", "from the environment", 1);
  EXPECT_EQ(tools::ReadPassword(config), "from the environment");
  ::unsetenv("TRUV_EMAIL_TEST_PASSWORD");
  // Unset, the variable gives way to the file, here a folder.
  EXPECT_NE(RefusalOf([&] { tools::ReadPassword(config); }).find("is not a regular file"),
            std::string::npos);
}

// Since 7 and 256 have no common factor, each run of 256 bytes holds every value once: 0, 7, 14
// and so on to 252 at index 36, then 3 at index 37. NUL, line ends and bytes above 127 are thus
// all among them, the ones a mail transfer is most likely to change.
std::string EveryByte(std::size_t length) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i)
    bytes[i] = static_cast<char>(i * 7 % 256);
  return bytes;
}

TEST(EmailMessageTest, ARecordComesBackByteForByte) {
  tools::TurnMail mail;
  mail.from = "ann@example.org";
  mail.to = {"bob@example.org"};
  mail.subject = "TRUV REVERSI game 10.00.00.42 move 3 from ANN";
  mail.body = "ANN made move 3.\n";
  mail.record = EveryByte(kOutRecordSize);
  const std::string message = tools::BuildTurnMessage(mail);
  EXPECT_NE(message.find("\r\nSubject: TRUV REVERSI game 10.00.00.42 move 3 from ANN\r\n"),
            std::string::npos);
  EXPECT_NE(message.find("filename=TRUV-OUT.DAT"), std::string::npos);
  const tools::ReceivedMail received = tools::ParseTurnMessage(message, kOutRecordSize);
  EXPECT_EQ(received.from, "ann@example.org");
  EXPECT_EQ(received.subject, mail.subject);
  // The test sets no id, so one has to be supplied on the way.
  EXPECT_FALSE(received.message_id.empty());
  // This must stop the test, because the next line reads the optional's value.
  ASSERT_TRUE(received.record.has_value()) << received.problem;
  EXPECT_EQ(*received.record, mail.record);
}

// Writes a multipart message by hand, with a text part first and then one part per attachment. The
// bytes go in without a transfer encoding, so an attachment must not contain the boundary line
// itself. With an empty list only the text part is left.
std::string MessageWith(const std::vector<std::string>& attachments) {
  std::string message =
      "From: ann@example.org\r\nSubject: TRUV REVERSI\r\nMIME-Version: 1.0\r\n"
      "Content-Type: multipart/mixed; boundary=XX\r\n\r\n--XX\r\n"
      "Content-Type: text/plain\r\n\r\nhello\r\n";
  for (const std::string& attachment : attachments)
    message +=
        "--XX\r\nContent-Type: application/octet-stream\r\n"
        "Content-Disposition: attachment; filename=\"../../etc/passwd\"\r\n\r\n" +
        attachment + "\r\n";
  return message + "--XX--\r\n";
}

TEST(EmailMessageTest, AMessageThatIsNotExactlyOneTurnHoldsNoRecord) {
  // A record is accepted only when exactly one file is attached and its size is exactly right, so
  // 1525 bytes fail as surely as 200000. The garbage case passes its length of 11, because a
  // string made from the bare literal would end at the leading NUL and be empty, which is the next
  // case.
  const struct {
    std::string message;
    std::string problem;
  } cases[] = {
      {MessageWith({}), "no record is attached"},
      {MessageWith({std::string(10, 'x'), std::string(10, 'y')}),
       "2 files are attached, a turn is one"},
      {MessageWith({std::string(kOutRecordSize - 1, 'x')}), "not a turn record of 1526 bytes"},
      {MessageWith({std::string(200000, 'x')}), "not a turn record of 1526 bytes"},
      {std::string("\0\0\xff garbage", 11), "not a message that can be read"},
      {"", "not a message that can be read"},
  };
  for (const auto& c : cases) {
    const tools::ReceivedMail received = tools::ParseTurnMessage(c.message, kOutRecordSize);
    EXPECT_FALSE(received.record.has_value());
    EXPECT_NE(received.problem.find(c.problem), std::string::npos) << received.problem;
  }
  // The same message form with 1526 bytes is accepted, whatever file name it carries. The size is
  // written out here, so the comparison below also fails if kOutRecordSize changes.
  const tools::ReceivedMail one =
      tools::ParseTurnMessage(MessageWith({std::string(1526, 'r')}), 1526);
  EXPECT_EQ(one.record, std::string(kOutRecordSize, 'r'));
}

// Row by row, "0" for an empty cell: rows 4 and 5 as given, the rest empty.
std::string BoardWith(std::string_view row4, std::string_view row5) {
  // Row r starts at index (r - 1) * 8, so row 4 starts at 24 and row 5 at 32. Both arguments must
  // have eight characters; another length would change the size of the board and shift the rows
  // behind it.
  std::string board(64, '0');
  board.replace(24, 8, row4);
  board.replace(32, 8, row5);
  return board;
}

// ANN's first move of a new game against BOB: at 4,6, turning 4,5 and the closing 4,4.
GameTextParts AnnsFirstMove() {
  GameTextParts parts;
  parts.move_counter = "1";
  parts.sender = "ANN";
  // The game starts with 1 at 4,4 and 5,5 and 2 at 4,5 and 5,4. The new 1 at 4,6 turns 4,5, which
  // leaves four 1s and a single 2 at 5,4.
  parts.board = BoardWith("00011100", "00021000");
  // The order is the counter set, the counters turned, then the one that closes the line.
  parts.last_move = {{4, 6}, {4, 5}, {4, 4}};
  return parts;
}

// One way to alter a genuine turn. The change is applied to the text before it is packed; sender
// is the player the mail comes from, and next is the name in the record's own field, so either can
// be made to disagree with the text.
struct TurnCase {
  std::string name;
  std::function<void(GameTextParts&)> change;
  std::string sender = "ANN";
  std::string next = "BOB";
  std::string problem;  // empty for a turn to trust
};

// Holds turns against a history that starts empty for each test. Check looks at a turn as BOB
// would on receiving it and stores nothing itself; Receive and Send add the turns that later
// checks have to follow.
class EmailTurnCheckTest : public ::testing::Test {
 protected:
  std::string Check(const GameTextParts& parts, const std::string& sender,
                    const std::string& next) {
    // The turn letter goes in twice, inside the text and as the record's flag at the end.
    const std::string record = OutRecordBytes(GameTextOf(parts), next, parts.turn_letter[0]);
    return tools::CheckTurn(history, record, sender, "BOB").problem;
  }
  void Receive(const GameTextParts& parts, const std::string& next) {
    tools::MailRecord record;
    record.kind = tools::MailRecord::Kind::kReceived;
    record.state = tools::MailRecord::State::kDelivered;
    record.record = OutRecordBytes(GameTextOf(parts), next, parts.turn_letter[0]);
    record.player = parts.sender;
    history.Add(record);
  }
  void Send(const GameTextParts& parts, const std::string& next) {
    tools::MailRecord record;
    record.kind = tools::MailRecord::Kind::kSent;
    record.state = tools::MailRecord::State::kSent;
    record.record = OutRecordBytes(GameTextOf(parts), next, parts.turn_letter[0]);
    record.player = "BOB";
    history.Add(record);
  }

  // The directory must be declared first: members are built in this order, and the next two take
  // its path. It is also removed last, after they are gone.
  test::TempDir dir;
  tools::ToolRun tool{dir.path()};
  tools::MailHistory history{dir.path() / "history"};
};

TEST_F(EmailTurnCheckTest, AFirstTurnFollowsFromTheStartingCounters) {
  // The history is empty, so each turn is measured against the starting counters. The edited board
  // adds a 1 at 1,1 that no move explains, and move 7 has no move 6 before it. The cases that
  // alter only the sender or the next player keep a legal move and fail on the names.
  const TurnCase cases[] = {
      {"genuine", [](GameTextParts&) {}, "ANN", "BOB", ""},
      {"edited board", [](GameTextParts& p) { p.board[0] = '1'; }, "ANN", "BOB",
       "the board does not follow from the last board known here"},
      {"marks of another move",
       [](GameTextParts& p) {
         // The closing 4,4 is left out, so the marks no longer describe the whole move.
         p.last_move = {{4, 6}, {4, 5}};
       },
       "ANN", "BOB", "the last-move marks do not match"},
      {"a pass with moves open", [](GameTextParts& p) { p.message_to_all = "!TRUV PASS!"; }, "ANN",
       "BOB", "the last-move marks do not match"},
      {"sent by the other player", [](GameTextParts&) {}, "BOB", "BOB",
       "the turn says it was made by \"ANN\", but it comes from \"BOB\""},
      {"sender not in the game", [](GameTextParts&) {}, "CARL", "BOB",
       "the sender \"CARL\" is not a player"},
      {"for somebody else", [](GameTextParts&) {}, "ANN", "ANN",
       "the turn is for \"ANN\", not for \"BOB\""},
      {"a game without this player",
       [](GameTextParts& p) {
         p.players = {"ANN", "CARL"};
       },
       "ANN", "CARL", "is not one \"BOB\" is in"},
      {"a move number that skips turns", [](GameTextParts& p) { p.move_counter = "7"; }, "ANN",
       "BOB", "turns are missing"},
      {"an end that is no end",
       [](GameTextParts& p) {
         // An end that places nothing keeps the number of the last move, which is 0 before move 1.
         // The board still has legal moves, so the letter R is refused.
         p.turn_letter = "R";
         p.move_counter = "0";
       },
       "ANN", "BOB", "the turn letter does not match the board"},
  };
  for (const TurnCase& c : cases) {
    GameTextParts parts = AnnsFirstMove();
    c.change(parts);
    const std::string problem = Check(parts, c.sender, c.next);
    // An accepted turn must give no problem at all, while for a refusal a fragment of the text is
    // enough.
    if (c.problem.empty())
      EXPECT_EQ(problem, "") << c.name;
    else
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
  }
}

TEST_F(EmailTurnCheckTest, ATurnNotOfTheSenderInTurnIsHeld) {
  // Three players: ANN moves first, so a first move from BOB, however legal, is not his.
  GameTextParts parts;
  parts.players = {"ANN", "BOB", "CARL"};
  parts.sender = "CARL";
  parts.move_counter = "1";
  parts.board = BoardWith("00333300", "00021300");
  // The new 3 at 4,6 turns 4,5 and 4,4 up to the 3 at 4,3, and the record is addressed to BOB, so
  // the refusal expected here is about whose turn it was.
  parts.last_move = {{4, 6}, {4, 5}, {4, 4}, {4, 3}};
  const std::string record = OutRecordBytes(GameTextOf(parts), "BOB", 'P');
  EXPECT_NE(tools::CheckTurn(history, record, "CARL", "BOB")
                .problem.find("it was not \"CARL\"'s turn but \"ANN\"'s"),
            std::string::npos);
}

TEST_F(EmailTurnCheckTest, ATurnAfterTheLastBoardKnownHereAndNotOneReceivedBefore) {
  GameTextParts first = AnnsFirstMove();
  // Stored as #1, the number that the refusal of the copy must name.
  Receive(first, "BOB");
  EXPECT_NE(Check(first, "ANN", "BOB").find("the same turn was received before (#1)"),
            std::string::npos);
  GameTextParts fork = first;
  // Another legal first move: the 1 at 6,4 turns 5,4 and is closed by 4,4. It has the same game
  // and number as the stored turn but a different board, so it is refused as a second move 1
  // rather than as a copy.
  fork.last_move = {{6, 4}, {5, 4}, {4, 4}};
  fork.board = BoardWith("00012000", "00011000");
  // Row 6 starts at 40, so index 43 is the cell 6,4.
  fork.board[43] = '1';
  EXPECT_NE(Check(fork, "ANN", "BOB").find("move 1 of game 10.00.00.42 was received before"),
            std::string::npos);

  // BOB's answer at 5,6 ...
  GameTextParts reply;
  reply.move_counter = "2";
  reply.sender = "BOB";
  reply.board = BoardWith("00011100", "00022200");
  // BOB's 2 at 5,6 turns 5,5 and is closed by 5,4. As a sent turn it becomes the last board known,
  // although it was never received.
  reply.last_move = {{5, 6}, {5, 5}, {5, 4}};
  Send(reply, "ANN");
  // ... and ANN's answer must follow from BOB's board, by ANN.
  GameTextParts third;
  third.move_counter = "3";
  third.sender = "ANN";
  third.board = BoardWith("00011100", "00011200");
  third.board[43] = '1';
  // The 1 at 6,4 turns two lines: 5,4, closed by 4,4, and on the diagonal 5,5, closed by 4,6. The
  // accepted marks list 4,4 but not 4,6.
  third.last_move = {{6, 4}, {5, 4}, {4, 4}, {5, 5}};
  EXPECT_EQ(Check(third, "ANN", "BOB"), "");
  GameTextParts old = AnnsFirstMove();
  old.game_id = reply.game_id;
  // The last move known is BOB's sent move 2, so only a number after it can come next.
  old.move_counter = "2";
  EXPECT_NE(Check(old, "ANN", "BOB").find("move 2 is not after move 2"), std::string::npos);
}

// After BOB's move 2, ANN has no legal move. On an open board she must pass as the
// game writes a pass; on a blocked board (nobody can move) an older copy passes and
// a newer one ends the game, placing nothing.
TEST_F(EmailTurnCheckTest, APassOrBlockedEndIsTheOneTheGameWrites) {
  // ANN's 1 at 1,6 faces 2s that run to the edge, so she cannot close them, but BOB could still
  // set at 1,5 and close the 1 against 1,7. On the blocked board the 1 at 1,5 and the 2 at 1,7
  // have an empty cell between them, so neither player can enclose anything.
  const std::string open = "00000122" + std::string(56, '0');
  const std::string blocked = "00001020" + std::string(56, '0');
  const struct {
    std::string name;
    std::string board;
    std::string letter;
    std::string message;
    std::vector<MovePosition> marks;
    std::string problem;  // empty for a turn to trust
  } cases[] = {
      {"a pass", open, "P", "!TRUV PASS!", {{1, 1}}, ""},
      {"a pass that says none", open, "P", "", {}, "the last-move marks do not match"},
      {"an end that places nothing", blocked, "R", "", {}, ""},
      {"a pass of an older copy", blocked, "P", "!TRUV PASS!", {{1, 1}}, ""},
      {"a pass on a blocked board that says none",
       blocked,
       "P",
       "",
       {},
       "the last-move marks do not match"},
  };
  for (const auto& c : cases) {
    // Each case has a history of its own; otherwise BOB's move 2 would be added again and an
    // earlier case could decide a later one.
    tools::MailHistory known{dir.path() / c.name};
    GameTextParts bob;
    bob.move_counter = "2";
    bob.sender = "BOB";
    bob.board = c.board;
    bob.last_move = {{1, 8}};
    tools::MailRecord sent;
    sent.kind = tools::MailRecord::Kind::kSent;
    sent.state = tools::MailRecord::State::kSent;
    sent.record = OutRecordBytes(GameTextOf(bob), "ANN", 'P');
    sent.player = "BOB";
    known.Add(sent);

    // The copy keeps BOB's board, since neither a pass nor this kind of end changes a counter.
    GameTextParts ann = bob;
    ann.sender = "ANN";
    ann.turn_letter = c.letter;
    // A pass counts as a move and takes number 3, while an end that places nothing stays at 2.
    ann.move_counter = c.letter == "R" ? "2" : "3";
    ann.message_to_all = c.message;
    ann.last_move = c.marks;
    const std::string record = OutRecordBytes(GameTextOf(ann), "BOB", c.letter[0]);
    const tools::TurnCheck check = tools::CheckTurn(known, record, "ANN", "BOB");
    if (!c.problem.empty()) {
      EXPECT_NE(check.problem.find(c.problem), std::string::npos)
          << c.name << ": " << check.problem;
      continue;
    }
    EXPECT_EQ(check.problem, "") << c.name;
    // The accepted turn is reported as a single step in which player 1, ANN, passes, also when the
    // letter is R. The size is asserted first because the lines below read element 0.
    ASSERT_EQ(check.steps.size(), 1u) << c.name;
    EXPECT_TRUE(check.steps[0].pass) << c.name;
    EXPECT_EQ(check.steps[0].mover, 1) << c.name;
  }
}

// A drive whose servers do not answer: fetch still delivers what the history holds.
class EmailDeliveryTest : public ::testing::Test {
 protected:
  // The servers point at port 1 of this machine, where no mail server is expected, so connecting
  // fails without leaving the machine. The password variable is still set, so that a lack of a
  // password is not what stops the fetch.
  void SetUp() override {
    test::MakeDrive(drive(), "BOB", {"ANN"});
    test::WriteFile(drive() / tools::kEmailConfigName,
                    "address = bob@localhost\nsmtp = smtps://127.0.0.1:1\n"
                    "imap = imaps://127.0.0.1:1\nlogin = bob\n"
                    "password-variable = TRUV_EMAIL_TEST_PASSWORD\n"
                    "player ANN = ann@localhost\nplayer BOB = bob@localhost\n");
    ::setenv("TRUV_EMAIL_TEST_PASSWORD", "unused", 1);
  }
  // The environment belongs to the whole process, so the variable would otherwise stay set for the
  // tests that follow.
  void TearDown() override { ::unsetenv("TRUV_EMAIL_TEST_PASSWORD"); }
  const std::filesystem::path& drive() const { return dir.path(); }
  // Puts a turn into the history as fetched but not yet delivered. The history object is gone when
  // this returns, before the fetch opens the same folder.
  void Waiting(const GameTextParts& parts) {
    tools::MailHistory history(drive() / tools::kMailHistoryName);
    tools::MailRecord record;
    record.kind = tools::MailRecord::Kind::kReceived;
    record.state = tools::MailRecord::State::kWaiting;
    record.record = OutRecordBytes(GameTextOf(parts), "BOB", parts.turn_letter[0]);
    record.player = "ANN";
    history.Add(record);
  }

  test::TempDir dir;
};

TEST_F(EmailDeliveryTest, ATurnWaitsUntilTheIncomingGameHasBeenPlayed) {
  // The incoming file holds a different game from the waiting turn, so delivery would overwrite a
  // game BOB may still have to answer.
  GameTextParts other = AnnsFirstMove();
  other.game_id = "11.11.11.7";
  GameTextParts answer = other;
  answer.move_counter = "2";
  answer.sender = "BOB";
  GameTextParts results = other;
  results.turn_letter = "R";
  const std::string waiting_text = GameTextOf(AnnsFirstMove());
  // The waiting turn may replace the incoming file only when nothing in it is left to play: there
  // is no file, the outgoing record answers that game with move 2, or the text is a result with
  // letter R. A cancelled run leaves a blank outgoing record, which answers nothing, so the turn
  // goes on waiting, as it does behind a new game.
  const struct {
    std::string name;
    std::string in;   // empty: no incoming file
    std::string out;  // empty: no outgoing file
    bool delivered;
  } cases[] = {
      {"nothing there", "", "", true},
      {"a game not played", test::InRecordBytes("", "ANN", GameTextOf(other)), "", false},
      {"a game answered", test::InRecordBytes("", "ANN", GameTextOf(other)),
       OutRecordBytes(GameTextOf(answer), "ANN", 'P'), true},
      {"a game cancelled", test::InRecordBytes("", "ANN", GameTextOf(other)), test::CancelRecordBytes(),
       false},
      {"a game's results", test::InRecordBytes("", "ANN", GameTextOf(results)), "", true},
      {"a new game not played", test::InRecordBytes("NEW GAME", "ANN", "A GAME"), "", false},
  };
  for (const auto& c : cases) {
    // All cases share one drive. The history is cleared so that the waiting turn is #1 again, and
    // the two files so that none is left from the case before; removing a missing file is no
    // error.
    std::filesystem::remove_all(drive() / tools::kMailHistoryName);
    std::filesystem::remove(test::InFile(drive()));
    std::filesystem::remove(test::OutFile(drive()));
    if (!c.in.empty())
      test::WriteFile(test::InFile(drive()), c.in);
    if (!c.out.empty())
      test::WriteFile(test::OutFile(drive()), c.out);
    Waiting(AnnsFirstMove());
    const test::ToolResult result = test::Mail(drive(), {"fetch"});
    // The exit code is 1 even when a turn was delivered, because the server could not be reached.
    EXPECT_EQ(result.exit_code, 1) << c.name;
    EXPECT_TRUE(test::Holds(result.err, "the server cannot be reached")) << result.err;
    EXPECT_TRUE(test::Holds(result.err, "every turn fetched so far is kept")) << result.err;
    if (c.delivered) {
      EXPECT_TRUE(test::Holds(result.out, "delivered #1, move 1 of game 10.00.00.42")) << c.name;
      EXPECT_EQ(test::ReadFile(test::InFile(drive())), test::InRecordBytes("", "ANN", waiting_text))
          << c.name;
    } else {
      EXPECT_TRUE(test::Holds(result.out, "waiting #1")) << c.name << ": " << result.out;
      // A turn that waits must leave the incoming file byte for byte as it was.
      EXPECT_EQ(test::ReadFile(test::InFile(drive())), c.in) << c.name;
    }
  }
}
TEST(EmailBodyTest, TheBoardAndTheMessagesTypedForTheRecipient) {
  test::TempDir dir;
  tools::ToolRun tool(dir.path());
  OutgoingText text;
  text.line1 = "A GAME";
  text.line2 = "SYSOP";
  text.game_id = "10.00.00.42";
  text.move_counter = "4";
  text.turn_letter = "P";
  text.sender = "ANN";
  // Messages are stored blank-padded to a fixed width. The expected text has its line end right
  // after the words, so the padding must be dropped.
  text.messages = {{"ALL", PadRight("hello all", kMessageTextLength)},
                   {"BOB", PadRight("for bob", kMessageTextLength)},
                   {"CARL", PadRight("for carl", kMessageTextLength)}};
  text.players = {{"ANN", 'Y'}, {"BOB", 'Y'}, {"CARL", 'Y'}};
  text.board_cells = BoardWith("00333300", "00021300");
  text.move_positions = {{4, 6}, {4, 5}};
  const std::string record = OutRecordBytes(ComposeGameText(text), "BOB", 'P');
  const std::string body = tools::TurnMailBody(record, "ANN", "BOB");
  // In the drawn row the set counter 4,6 appears as [3] and the turned 4,5 as (3), from the first
  // and second move positions.
  for (const std::string part :
       {"ANN made move 4 of game 10.00.00.42.", "    4  .  .  3  3 (3)[3] .  .",
        "ANN wrote to all players:\n   hello all\n", "ANN wrote:\n   for bob\n"})
    EXPECT_NE(body.find(part), std::string::npos) << part << " in:\n" << body;
  // BOB's mail must not show what ANN wrote to CARL alone, although the record itself carries it.
  EXPECT_EQ(body.find("for carl"), std::string::npos);
}

}  // namespace
}  // namespace truv
