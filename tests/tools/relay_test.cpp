/*
 * Drives the mail relay over three player folders and a history folder, and checks its reports,
 * exit codes and the files it leaves. A test writes a player's outgoing record with one of the
 * turn helpers, runs a pass, then compares the recipient's incoming record with the text the
 * helper returned. A pass starts from the command line, through RelayPass with a write fault
 * injector, or through RelayPass with drive runs kept between passes. Order matters within a test:
 * a new turn replaces the player's outgoing record, and record numbers such as #1 and #2 follow
 * the order in which the relay takes them.
 */
#include "tools/mail/relay.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "mail_fixture.h"
#include "tools/common/tool_cli.h"
#include "tools/mail/relay_history.h"

namespace truv {
namespace {

namespace fs = std::filesystem;
using test::GameTextOf;
using test::GameTextParts;
using test::Holds;
using test::InRecordBytes;
using test::OutRecordBytes;

// The helpers that leave game_id alone rely on GameTextParts having this same id by default:
// BobAnswers, for one, is expected to be reported as move 4 of game 10.00.00.42.
constexpr char kGame[] = "10.00.00.42";
constexpr char kOtherGame[] = "11.00.00.7";

class RelayTest : public ::testing::Test {
 protected:
  // These three folders carry the name of the player in their registry. The relay goes by the
  // registry, so tests can break the match by calling MakeDrive again with another name.
  void SetUp() override {
    for (const char* name : {"ANN", "BOB", "CARL"})
      test::MakeDrive(Drive(name), name, {});
  }
  fs::path Drive(std::string_view name) const { return root.path() / std::string(name); }
  fs::path History() const { return root.path() / "history"; }

  // Runs one pass from the command line. The history folder is the same for each call in a test,
  // so a second call sees what the first one recorded.
  test::ToolResult Relay(const std::vector<std::string>& names = {"ANN", "BOB", "CARL"}) const {
    std::vector<std::string> args = {"relay", "--history", History().string()};
    for (const std::string& name : names)
      args.push_back(Drive(name).string());
    return test::RunTool(tools::MailMain, args, root.path());
  }

  // No history and no exchange files, for the next case of a table.
  void StartAfresh() const {
    // The drives' registries stay, so SetUp's players remain valid. Removing a path that does not
    // exist is no error here, so the first round of a table may call this too.
    fs::remove_all(History());
    for (const char* name : {"ANN", "BOB", "CARL"}) {
      fs::remove(test::InFile(Drive(name)));
      fs::remove(test::OutFile(Drive(name)));
    }
  }

  // A pass whose writes to the history fail where the injector says.
  test::ToolResult RelayFailing(WriteFaultInjector inject_fault) const {
    // RunCommand stands between the pass and the test, so a failure comes back as an exit code and
    // a "truv-mail: " message in err, in the same form as from the command line.
    std::ostringstream out;
    std::ostringstream err;
    const int code = tools::RunCommand("truv-mail", root.path(), err, [&] {
      return tools::RelayPass({Drive("ANN"), Drive("BOB"), Drive("CARL")}, History(), out,
                              inject_fault);
    });
    return {code, out.str(), err.str()};
  }

  // The player's turn of a game between ANN, BOB and CARL: a text from the player, for
  // the next one. Only BOB and ANN have counters on the board.
  std::string TurnOf(std::string_view player, std::string_view next, GameTextParts parts,
                     char flag = 'P') const {
    // Sender, players and turn letter are overwritten here, so a caller sets only the counter,
    // game id, board and marks. The flag goes into both the text and the record around it, which
    // keeps the two in agreement.
    parts.sender = player;
    parts.players = {"ANN", "BOB", "CARL"};
    parts.turn_letter = std::string(1, flag);
    const std::string text = GameTextOf(parts);
    // There is one outgoing record for each drive. A turn that no pass has taken is gone once the
    // same player writes another.
    test::WriteFile(test::OutFile(Drive(player)), OutRecordBytes(text, next, flag));
    return text;
  }
  // Changes only the counter, the flag and the game id. The board and marks stay at their defaults
  // whatever the counter says, so this suits first moves, ANN's move 3 and turns meant to be
  // refused, while BOB's valid move 4 needs BobAnswers.
  std::string Turn(std::string_view player, std::string_view next, std::string counter = "3",
                   char flag = 'P', std::string game_id = kGame) const {
    GameTextParts parts;
    parts.move_counter = std::move(counter);
    parts.game_id = std::move(game_id);
    return TurnOf(player, next, parts, flag);
  }
  // ANN's move 3 of the game in its starting layout, as a text.
  static std::string AnnsMove3() {
    GameTextParts parts;
    parts.players = {"ANN", "BOB", "CARL"};
    return GameTextOf(parts);
  }
  // BOB's move 4 of the game, answering ANN's move 3 in its starting layout.
  std::string BobAnswers(const std::string& board = test::kBoardAfterBobAt43,
                         const std::vector<MovePosition>& marks = test::kMarksOfBobAt43) const {
    // Board and marks must describe the same move, because the relay works the move out again from
    // the previous board. Tests replace one of the two to get a refusal.
    GameTextParts parts;
    parts.move_counter = "4";
    parts.board = board;
    parts.last_move = marks;
    return TurnOf("BOB", "ANN", parts);
  }
  std::string In(std::string_view player) const {
    return test::ReadFile(test::InFile(Drive(player)));
  }
  void PutIn(std::string_view player, std::string_view record) const {
    test::WriteFile(test::InFile(Drive(player)), record);
  }

  // GoogleTest builds a new fixture object for each test, so each test gets its own root and
  // starts without a history.
  test::TempDir root;
};

TEST_F(RelayTest, CarriesANewOutgoingRecordToTheNextPlayer) {
  const std::string text = Turn("ANN", "BOB");
  const test::ToolResult result = Relay();
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            "took #1 from \"ANN\": move 3 of game 10.00.00.42\n"
            "delivered #1 to \"BOB\" in " +
                Drive("BOB").string() + "\n");
  // The text arrives byte for byte, with ANN named as sender.
  EXPECT_EQ(In("BOB"), InRecordBytes("", "ANN", text));
  // The history keeps the record as taken (.OUT) and as delivered (.IN) under the number padded to
  // six digits, so #1 becomes 000001.
  EXPECT_EQ(test::ReadFile(History() / "000001.OUT"), test::ReadFile(test::OutFile(Drive("ANN"))));
  EXPECT_EQ(test::ReadFile(History() / "000001.IN"), In("BOB"));
  EXPECT_FALSE(fs::exists(test::InFile(Drive("CARL"))));
  EXPECT_FALSE(fs::exists(test::InFile(Drive("ANN"))));

  // ANN's outgoing record is still on her drive. The pass has to recognise it as #1; taking it
  // again would create 000002.OUT.
  const test::ToolResult again = Relay();
  EXPECT_EQ(again.out, "nothing new\n");
  EXPECT_FALSE(fs::exists(History() / "000002.OUT"));
}

TEST_F(RelayTest, AGameNotPlayedYetIsNeverOverwrittenAndTheRecordWaits) {
  // BOB has no outgoing record at this point, so nothing on his drive shows that he has answered
  // move 3.
  const std::string unplayed = InRecordBytes("", "ANN", AnnsMove3());
  PutIn("BOB", unplayed);
  const std::string from_carl = Turn("CARL", "BOB", "1", 'P', kOtherGame);
  const test::ToolResult held = Relay();
  // A record held back by an unplayed game leaves the exit code at 0, unlike one whose recipient
  // has no drive, which gives 1.
  EXPECT_EQ(held.exit_code, 0);
  EXPECT_TRUE(Holds(held.out,
                    "waiting #1 for \"BOB\": \\TRUV\\TRUV-IN.DAT still holds a game from "
                    "\"ANN\" (move 3 of game 10.00.00.42), not played yet; #1 waits in the "
                    "history until \"BOB\" has played it\n"))
      << held.out;
  EXPECT_EQ(In("BOB"), unplayed);

  // BOB plays the game he had; his answer frees his incoming record.
  const std::string from_bob = BobAnswers();
  // One pass takes BOB's answer as #2 and also delivers the older #1. The answer has to be known
  // before the waiting record is judged, or #1 would stay behind for another pass.
  const test::ToolResult later = Relay();
  EXPECT_TRUE(Holds(later.out, "took #2 from \"BOB\": move 4 of game 10.00.00.42\n")) << later.out;
  EXPECT_TRUE(Holds(later.out, "delivered #1 to \"BOB\"")) << later.out;
  EXPECT_TRUE(Holds(later.out, "delivered #2 to \"ANN\"")) << later.out;
  EXPECT_EQ(In("BOB"), InRecordBytes("", "CARL", from_carl));
  EXPECT_EQ(In("ANN"), InRecordBytes("", "BOB", from_bob));
}

TEST_F(RelayTest, ARecordTakenBeforeIsNeverDeliveredAgain) {
  Turn("ANN", "BOB");
  Relay();
  const std::string from_bob = BobAnswers();
  Relay();
  // Two passes have run: #1 brought ANN's move 3 to BOB and #2 brought his move 4 to ANN. These
  // copies are the state that must not change.
  const std::string bob_in = In("BOB");
  const std::string ann_in = In("ANN");
  // Even when what the relay knew of each drive is gone, the kept records say what
  // it carried.
  fs::remove_all(History() / "PLAYERS");
  // Both outgoing records are still on the drives and, with PLAYERS gone, look new at first sight.
  // Only a comparison with the kept records shows that they were carried.
  const test::ToolResult result = Relay();
  EXPECT_EQ(result.out, "nothing new\n");
  EXPECT_EQ(In("BOB"), bob_in);
  EXPECT_EQ(In("ANN"), ann_in);
  EXPECT_EQ(ann_in, InRecordBytes("", "BOB", from_bob));
}

TEST_F(RelayTest, ACancelIsReportedNotDelivered) {
  // The report of a cancel names the game in the player's incoming record, so BOB needs one here.
  PutIn("BOB", InRecordBytes("", "ANN", GameTextOf(GameTextParts{})));
  // A cancel has no text and no next player; the flag alone identifies it.
  test::WriteFile(test::OutFile(Drive("BOB")), OutRecordBytes("", "", 'C'));
  const test::ToolResult result = Relay();
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out,
            "took #1 from \"BOB\": a cancel\n"
            "reported #1, not delivered: a cancel: the run ended without a turn; \"BOB\"'s "
            "incoming record held a game from \"ANN\" (move 3 of game 10.00.00.42)\n");
  for (const char* name : {"ANN", "CARL"})
    EXPECT_FALSE(fs::exists(test::InFile(Drive(name)))) << name;
  // The cancel stays on BOB's drive, yet it counts as taken and is not reported twice.
  EXPECT_EQ(Relay().out, "nothing new\n");
}

TEST_F(RelayTest, TheEndOfAGameGoesToEveryOtherPlayer) {
  // The winner's record names the winner as next: only the winner has counters.
  const std::string text = Turn("ANN", "ANN", "3", 'R');
  const test::ToolResult result = Relay();
  // With the letter R the report speaks of the end of the game, although the counter still says 3.
  EXPECT_TRUE(Holds(result.out, "took #1 from \"ANN\": the end of game 10.00.00.42\n"));
  EXPECT_EQ(In("BOB"), InRecordBytes("", "ANN", text));
  EXPECT_EQ(In("CARL"), InRecordBytes("", "ANN", text));
  // The record names ANN as next, but the results must not come back to the player who sent them.
  EXPECT_FALSE(fs::exists(test::InFile(Drive("ANN"))));

  // The results ask for no answer: the next game reaches BOB at once.
  const std::string next_game = Turn("CARL", "BOB", "1", 'P', kOtherGame);
  Relay();
  // An ordinary move from ANN in BOB's incoming record would have held CARL's game back. The
  // results must not.
  EXPECT_EQ(In("BOB"), InRecordBytes("", "CARL", next_game));
}

TEST_F(RelayTest, ARecordForAPlayerWithoutADriveWaitsWithExitCode1) {
  // DORA has no folder yet. The relay still takes the record as #1, so the turn is safe in the
  // history while it waits.
  const std::string text = Turn("ANN", "DORA");
  const test::ToolResult result = Relay();
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(Holds(result.out,
                    "waiting #1 for \"DORA\": none of the drives given belongs to that player\n"))
      << result.out;
  test::MakeDrive(Drive("DORA"), "DORA", {});
  // ANN's outgoing record has not changed since the first pass, so this delivery comes from the
  // waiting #1 in the history. With nobody missing, the exit code returns to 0.
  const test::ToolResult later = Relay({"ANN", "BOB", "CARL", "DORA"});
  EXPECT_EQ(later.exit_code, 0);
  EXPECT_EQ(In("DORA"), InRecordBytes("", "ANN", text));
}

// Runs kept from pass to pass read each drive anew: a registry that names another
// player since the last pass moves the drive to that player.
TEST_F(RelayTest, PassesWithKeptRunsSeeWhatChangedOnTheDrives) {
  // Lives outside the lambda so that the same runs serve all four passes of the test.
  tools::RelayDrives runs;
  const auto pass = [&] {
    std::ostringstream out;
    // No RunCommand here: an exception from the pass goes straight to GoogleTest, and err has
    // nothing to hold.
    const int code =
        tools::RelayPass({Drive("ANN"), Drive("BOB"), Drive("CARL")}, History(), out, runs);
    return test::ToolResult{code, out.str(), ""};
  };
  // The folder is still called BOB, but its registry now names DAVE, so a turn for BOB has no
  // drive to go to.
  test::MakeDrive(Drive("BOB"), "DAVE", {});
  const std::string text = Turn("ANN", "BOB");
  const test::ToolResult waiting = pass();
  EXPECT_EQ(waiting.exit_code, 1);
  EXPECT_TRUE(Holds(waiting.out,
                    "waiting #1 for \"BOB\": none of the drives given belongs to that player\n"))
      << waiting.out;
  EXPECT_FALSE(fs::exists(test::InFile(Drive("BOB"))));

  test::MakeDrive(Drive("BOB"), "BOB", {});
  const test::ToolResult delivered = pass();
  EXPECT_EQ(delivered.exit_code, 0);
  // There is no "took" line, because #1 was taken in the pass before and only its delivery was
  // open.
  EXPECT_EQ(delivered.out, "delivered #1 to \"BOB\" in " + Drive("BOB").string() + "\n");
  EXPECT_EQ(In("BOB"), InRecordBytes("", "ANN", text));

  const std::string from_bob = BobAnswers();
  const test::ToolResult answered = pass();
  EXPECT_EQ(answered.out,
            "took #2 from \"BOB\": move 4 of game 10.00.00.42\n"
            "delivered #2 to \"ANN\" in " +
                Drive("ANN").string() + "\n");
  EXPECT_EQ(In("ANN"), InRecordBytes("", "BOB", from_bob));
  EXPECT_EQ(pass().out, "nothing new\n");
}

TEST_F(RelayTest, NamesWithBackslashesAndOddBytesFindTheirDrives) {
  // The folder name "odd" has nothing in common with the player's name, so a delivery here proves
  // that the drive is found through its registry.
  test::MakeDrive(Drive("odd"), "O\\K\x01", {});
  const std::string text = Turn("ANN", "O\\K\x01");
  ASSERT_EQ(Relay({"ANN", "odd"}).exit_code, 0);
  EXPECT_EQ(test::ReadFile(test::InFile(Drive("odd"))), InRecordBytes("", "ANN", text));
  // The log escapes bytes that could confuse a reader of its lines: the backslash becomes \x5c and
  // byte 1 becomes \x01.
  EXPECT_TRUE(Holds(test::ReadFile(History() / "000001.LOG"), "recipient=O\\x5cK\\x01\n"));
}

TEST_F(RelayTest, RefusesDrivesItCannotTellApart) {
  test::MakeDrive(Drive("twin"), "ANN", {});
  test::MakeDrive(Drive("nobody"), "", {});
  // A folder without a TRUV folder inside. The "missing" drive of the table is never created at
  // all.
  fs::create_directories(Drive("bare"));
  struct Case {
    std::vector<std::string> drives;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"ANN", "twin"}, "\"ANN\" is the local player of both"},
      {{"ANN", "nobody"}, "its registry names no local player"},
      {{"ANN", "bare"}, "has no TRUV folder"},
      {{"ANN", "missing"}, "is not a folder"},
  };
  // Gives the relay something to take. Without a turn on ANN's drive, the missing history would
  // prove less.
  Turn("ANN", "BOB");
  for (const Case& c : cases) {
    const test::ToolResult result = Relay(c.drives);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_TRUE(Holds(result.err, c.message)) << result.err;
    // One bad drive refuses the whole list before any file is written, even though ANN's drive is
    // in order.
    EXPECT_FALSE(fs::exists(History())) << "the relay started before refusing";
  }
}

TEST_F(RelayTest, TheCommandLineNeedsAHistoryAndDrives) {
  // Mistakes in the command line give exit code 2, while trouble met during a pass gives 1.
  const test::ToolResult no_history =
      test::RunTool(tools::MailMain, {"relay", Drive("ANN").string()}, root.path());
  EXPECT_EQ(no_history.exit_code, 2);
  EXPECT_TRUE(Holds(no_history.err, "relay needs --history FOLDER"));
  const test::ToolResult no_drives =
      test::RunTool(tools::MailMain, {"relay", "--history", "h"}, root.path());
  EXPECT_EQ(no_drives.exit_code, 2);
}

TEST_F(RelayTest, ADeliveryInterruptedBeforeItsLogIsRecognised) {
  // An unplayed game from CARL keeps #1 waiting, so the first pass writes 000001.IN to the history
  // without delivering it.
  PutIn("BOB", InRecordBytes("", "CARL", GameTextOf(GameTextParts{})));
  Turn("ANN", "BOB");
  Relay();
  // As if a relay had written BOB's incoming record and stopped before its log.
  PutIn("BOB", test::ReadFile(History() / "000001.IN"));
  // BOB's incoming record now equals 000001.IN. The pass must see it as #1 already delivered, not
  // as an unplayed game that blocks #1.
  const test::ToolResult result = Relay();
  EXPECT_TRUE(Holds(result.out, "delivered #1 to \"BOB\" (it was there already)\n")) << result.out;
  // The missing log entry is added now, which is why the next pass finds nothing to do.
  EXPECT_TRUE(Holds(test::ReadFile(History() / "000001.LOG"), "delivered=BOB\n"));
  EXPECT_EQ(Relay().out, "nothing new\n");
}

TEST_F(RelayTest, AFailedDeliveryLosesNothing) {
  fs::create_directories(test::InFile(Drive("BOB")));  // a folder where the file should be
  const std::string text = Turn("ANN", "BOB");
  const test::ToolResult failed = Relay();
  EXPECT_EQ(failed.exit_code, 1);
  EXPECT_TRUE(Holds(failed.err, "\\TRUV\\TRUV-IN.DAT: is a directory")) << failed.err;
  // The incoming record is in the history although the delivery failed, so the next pass can try
  // again from there.
  EXPECT_EQ(test::ReadFile(History() / "000001.IN"), InRecordBytes("", "ANN", text));

  // The folder is empty, so fs::remove takes it away as it would a file.
  fs::remove(test::InFile(Drive("BOB")));
  const test::ToolResult later = Relay();
  EXPECT_TRUE(Holds(later.out, "delivered #1 to \"BOB\"")) << later.out;
  EXPECT_EQ(In("BOB"), InRecordBytes("", "ANN", text));
}

TEST_F(RelayTest, FilesAnInterruptedRelayLeftAreKeptAndReported) {
  // A record file without its log, as if a relay had stopped after writing it.
  test::WriteFile(History() / "000005.OUT", "half a record");
  Turn("ANN", "BOB");
  const test::ToolResult result = Relay();
  EXPECT_TRUE(
      Holds(result.out, "kept 000005.OUT in " + History().string() +
                            ": an interrupted relay left it without a finished log; it is not "
                            "delivered\n"))
      << result.out;
  // The leftover uses up its number: the next record becomes #6, and 000005.OUT is not
  // overwritten.
  EXPECT_TRUE(Holds(result.out, "took #6 from \"ANN\""));
  EXPECT_EQ(test::ReadFile(History() / "000005.OUT"), "half a record");
}

// Whatever the drives hold, the relay neither fails nor delivers over an unplayed game.
TEST_F(RelayTest, TakesAnyRecordsTheDrivesHold) {
  // Fragments of game texts, separators and odd bytes. Joined at random they sometimes resemble a
  // real text and often break one off in the middle.
  const std::vector<std::string> pieces = {":",
                                           "MESS=2",
                                           "PLAY=3",
                                           "PLAY=99",
                                           "GAME=",
                                           "1",
                                           "ANN",
                                           "BOB",
                                           "CARL",
                                           "R",
                                           "P",
                                           "LASTMOVE=0909",
                                           std::string(1, '\0'),
                                           "\xfe"};
  // A linear congruential generator with a fixed seed, so the number sequence is the same on each
  // run. The shift drops the low bits, which repeat after short periods in such a generator; the
  // mask leaves values from 0 to 65535.
  std::uint32_t seed = 777;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xffff;
  };
  const char flags[] = {'P', 'R', 'C', 'X'};
  const char* names[] = {"BOB", "CARL", "", "DORA"};
  for (int round = 0; round < 40; ++round) {
    std::string text;
    // The limit is drawn again before each piece, so the loop ends at the first draw that is not
    // above the current length. A draw of 1500 gives a limit of 0 and leaves an empty text at
    // once.
    while (text.size() < next() % 1500)
      text += pieces[next() % pieces.size()];
    // The record is cut to between 0 and 1599 bytes, so the relay also meets empty and truncated
    // records.
    test::WriteFile(
        test::OutFile(Drive("ANN")),
        OutRecordBytes(text, names[next() % 4], flags[next() % 4]).substr(0, next() % 1600));
    const std::string unplayed = InRecordBytes("", "CARL", GameTextOf(GameTextParts{}) + text);
    // True in rounds 0, 3, 6 and so on up to 39. The history is not cleared between rounds, so
    // waiting records pile up and must still not reach BOB.
    const bool busy = round % 3 == 0;
    if (busy)
      PutIn("BOB", unplayed);
    const test::ToolResult result = Relay();
    // Exit code 1 is allowed, since a record may name DORA, who has no drive. An error message is
    // not.
    EXPECT_TRUE(result.exit_code == 0 || result.exit_code == 1) << result.err;
    EXPECT_TRUE(result.err.empty()) << result.err;
    // Only these rounds fix what BOB must hold; in the others a delivery may replace his incoming
    // record.
    if (busy) {
      EXPECT_EQ(In("BOB"), unplayed);
    }
  }
}

TEST_F(RelayTest, OnlyOneRelayWorksWithAHistoryAtATime) {
  Turn("ANN", "BOB");
  // Opening the history claims it until this object is destroyed at the end of the test, so the
  // pass below finds it in use.
  const tools::RelayHistory busy(History());
  const test::ToolResult result = Relay();
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(Holds(result.err, "another relay is working with")) << result.err;
  EXPECT_FALSE(fs::exists(test::InFile(Drive("BOB"))));
}

// However a pass fails while it keeps a record, the next pass delivers the turn once.
TEST_F(RelayTest, AFailedWriteToTheHistoryLeavesNoRecordThatLooksFinished) {
  // Fails the first write step, then the second, and so on, each time from a clean start. The loop
  // has no upper limit; it ends when a pass gets by with fewer steps than the one chosen to fail.
  for (int failing = 1;; ++failing) {
    StartAfresh();
    const std::string text = Turn("ANN", "BOB");
    int writes = 0;
    // Returns EIO for exactly one step and 0, meaning no fault, for the rest. Steps after the
    // fault are counted too.
    const test::ToolResult failed =
        RelayFailing([&](WriteStep) { return ++writes == failing ? EIO : 0; });
    // The chosen step was never reached, so this pass ran without a fault and must have succeeded.
    // If a pass has ten steps, this happens at failing = 11.
    if (writes < failing) {
      EXPECT_EQ(failed.exit_code, 0);
      break;
    }
    // A folder that could not be flushed after a write is only a notice.
    EXPECT_TRUE(failed.exit_code == 0 || failed.exit_code == 1) << "write step " << failing;
    // An ordinary pass has to recover by itself, whichever step failed before it.
    const test::ToolResult later = Relay();
    EXPECT_EQ(later.exit_code, 0) << later.err;
    EXPECT_EQ(In("BOB"), InRecordBytes("", "ANN", text)) << "write step " << failing << "\n"
                                                         << later.out;
    // Together with the check above this means exactly once: the turn has arrived, and a further
    // pass does not deliver it again.
    EXPECT_FALSE(Holds(Relay().out, "delivered #")) << "write step " << failing;
  }
}

TEST_F(RelayTest, ACancelIsNoAnswer) {
  const std::string unplayed = InRecordBytes("", "ANN", AnnsMove3());
  PutIn("BOB", unplayed);
  // BOB's drive comes before CARL's, so the cancel is taken as #1 and CARL's turn as #2.
  test::WriteFile(test::OutFile(Drive("BOB")), OutRecordBytes("", "", 'C'));
  Turn("CARL", "BOB", "1", 'P', kOtherGame);
  // The second pass meets the cancel as something already taken; neither then nor when it is new
  // may it free BOB's incoming record.
  for (int pass = 0; pass < 2; ++pass) {
    const test::ToolResult result = Relay();
    EXPECT_TRUE(Holds(result.out, "waiting #2 for \"BOB\"")) << result.out;
    EXPECT_EQ(In("BOB"), unplayed);
  }
}

// Whatever the relay remembers, a drive's own files tell whether its game is played.
TEST_F(RelayTest, AnUnplayedGameIsKeptWhenTheHistoryIsLostOrSplit) {
  // The function prepares one kind of loss and returns the history folder that the last pass is to
  // use.
  struct Case {
    const char* what;
    std::function<fs::path(const fs::path&)> history;
  };
  const std::vector<Case> cases = {
      {"the drives' states deleted",
       [](const fs::path& h) {
         fs::remove_all(h / "PLAYERS");
         return h;
       }},
      {"the whole history deleted",
       [](const fs::path& h) {
         fs::remove_all(h);
         return h;
       }},
      {"a second relay with a history of its own",
       [](const fs::path& h) { return h.parent_path() / "second"; }},
  };
  for (const Case& c : cases) {
    StartAfresh();
    // StartAfresh knows nothing of this folder, which one of the cases uses.
    fs::remove_all(root.path() / "second");
    // BOB played a game before; then ANN's move reaches him.
    Turn("BOB", "CARL", "1", 'P', kOtherGame);
    Relay();
    const std::string from_ann = Turn("ANN", "BOB");
    Relay();
    ASSERT_EQ(In("BOB"), InRecordBytes("", "ANN", from_ann)) << c.what;

    // Runs between the passes, so the loss happens after ANN's move has reached BOB.
    const fs::path history = c.history(History());
    Turn("CARL", "BOB", "1", 'P', "12.00.00.1");
    std::vector<std::string> args = {"relay", "--history", history.string()};
    for (const char* name : {"ANN", "BOB", "CARL"})
      args.push_back(Drive(name).string());
    // A relay without its memory sees BOB's old record as new. Taking that for an answer would let
    // CARL's turn overwrite ANN's move, but it belongs to another game and so proves nothing about
    // this one.
    const test::ToolResult result = test::RunTool(tools::MailMain, args, root.path());
    EXPECT_TRUE(Holds(result.out, "not played yet")) << c.what << "\n" << result.out;
    EXPECT_EQ(In("BOB"), InRecordBytes("", "ANN", from_ann)) << c.what;
  }
}

TEST_F(RelayTest, StrayFilesInTheHistoryDoNotDisturbItsNumbering) {
  // None of these counts as a numbered record: the first and last have other extensions, 1000000
  // has seven digits and 12 has two. Counting the second would push the next number past a
  // million.
  for (const char* stray : {"999999999.TXT", "1000000.OUT", "12.LOG", "000007.BAK"})
    test::WriteFile(History() / stray, "stray");
  // This one does count, in spite of its lower-case extension, so the next record becomes #4 and
  // not #1.
  test::WriteFile(History() / "000003.in", "half a record");
  const std::string first = Turn("ANN", "BOB");
  EXPECT_TRUE(Holds(Relay().out, "took #4 from \"ANN\""));
  const std::string second = Turn("CARL", "ANN", "1", 'P', kOtherGame);
  const test::ToolResult result = Relay();
  EXPECT_TRUE(Holds(result.out, "took #5 from \"CARL\"")) << result.out;
  EXPECT_EQ(test::ReadFile(History() / "000004.IN"), InRecordBytes("", "ANN", first));
  EXPECT_EQ(test::ReadFile(History() / "000005.IN"), InRecordBytes("", "CARL", second));
  EXPECT_EQ(test::ReadFile(History() / "999999999.TXT"), "stray");
  EXPECT_EQ(test::ReadFile(History() / "000003.in"), "half a record");
  // The numbering gave #4 and #5 without a clash, and both are still recognised as taken.
  EXPECT_FALSE(Holds(Relay().out, "took"));
}

// A turn that does not follow the game's last carried turn is held with its reason.
TEST_F(RelayTest, ATurnThatDoesNotFollowIsHeldAndValidTurnsStillFlow) {
  // The function writes the faulty outgoing record, and the reason must appear word for word in
  // both the report and the log.
  struct Case {
    const char* what;
    std::function<void()> turn;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"an edited board, all BOB's", [this] { BobAnswers(std::string(64, '2')); },
       "the board is not the one that the move at 4,3 makes (square 1,1 differs)"},
      {"the wrong mover", [this] { Turn("CARL", "ANN", "4"); },
       "it was \"BOB\"'s turn, not \"CARL\"'s"},
      {"a skipped move number", [this] { Turn("BOB", "ANN", "6"); },
       "move 6 does not follow move 3 (the next is 4)"},
      {"a wrong mark",
       [this] {
         BobAnswers(test::kBoardAfterBobAt43, {{4, 3}, {4, 4}});
       },
       "the last-move marks do not name the counters that the move at 4,3 turns"},
  };
  for (const Case& c : cases) {
    StartAfresh();
    Turn("ANN", "BOB");
    Relay();
    c.turn();
    // The faulty turn is taken as #2 and kept, but ANN's incoming record must stay absent.
    const test::ToolResult held = Relay();
    EXPECT_TRUE(Holds(held.out, "refused #2, not delivered: " + c.reason + "\n")) << c.what << "\n"
                                                                                  << held.out;
    EXPECT_TRUE(Holds(test::ReadFile(History() / "000002.LOG"), "refused=" + c.reason + "\n"))
        << c.what;
    EXPECT_FALSE(Holds(held.out, "delivered #2")) << c.what;
    EXPECT_FALSE(fs::exists(test::InFile(Drive("ANN")))) << c.what;

    // A refused turn does not move the game on: the last carried turn is still move 3, so BOB's
    // real move 4 follows it and is delivered as #3.
    const std::string valid = BobAnswers();
    const test::ToolResult later = Relay();
    EXPECT_TRUE(Holds(later.out, "delivered #3 to \"ANN\"")) << c.what << "\n" << later.out;
    EXPECT_EQ(In("ANN"), InRecordBytes("", "BOB", valid)) << c.what;
  }
}

TEST_F(RelayTest, AReplayedTurnWithAnotherMoveDoesNotForkTheGame) {
  Turn("ANN", "BOB");
  Relay();
  const std::string first = BobAnswers();
  Relay();
  // BOB replaces his move 4 with another one from the same position. It differs from the kept #2,
  // so the relay takes it as a new record and has to refuse it by its move number.
  BobAnswers(test::kBoardAfterBobAt34, test::kMarksOfBobAt34);
  const test::ToolResult replay = Relay();
  EXPECT_TRUE(Holds(replay.out,
                    "refused #3, not delivered: move 4 of game 10.00.00.42 was carried already: "
                    "this is a second, different move 4\n"))
      << replay.out;
  // ANN keeps the first move 4. Delivering the second would leave the players with different
  // boards for the same move.
  EXPECT_EQ(In("ANN"), InRecordBytes("", "BOB", first));
}

TEST_F(RelayTest, FileErrorsNameTheFolderTheyHappenedIn) {
  Turn("ANN", "BOB");
  // Each write step fails, so the message names the first file a pass writes to the history.
  const test::ToolResult history_error = RelayFailing([](WriteStep) { return EIO; });
  EXPECT_EQ(history_error.exit_code, 1);
  EXPECT_TRUE(Holds(history_error.err, "truv-mail: " + History().string() + ": \\000001.OUT: "))
      << history_error.err;

  fs::create_directories(test::InFile(Drive("BOB")));
  // The same kind of message, but the fault lies on a drive, so the path in front is BOB's folder
  // and not the history.
  const test::ToolResult drive_error = Relay();
  EXPECT_TRUE(Holds(drive_error.err, "truv-mail: " + Drive("BOB").string() +
                                         ": \\TRUV\\TRUV-IN.DAT: is a directory"))
      << drive_error.err;
}

// Two relays on the same drives each carry some of the turns; each checks a turn
// against the mover's own incoming game when that follows what it carried itself.
TEST_F(RelayTest, TurnsFlowWhenTwoRelaysShareTheDrives) {
  const fs::path second = root.path() / "second";
  const auto relay_with = [&](const fs::path& history) {
    return test::RunTool(tools::MailMain,
                         {"relay", "--history", history.string(), Drive("ANN").string(),
                          Drive("BOB").string(), Drive("CARL").string()},
                         root.path());
  };
  Turn("ANN", "BOB");
  relay_with(History());
  BobAnswers();
  // The second history is empty, so this relay knows nothing of what the first one carried. It
  // brings BOB's move 4 to ANN.
  relay_with(second);
  GameTextParts anns_move5;
  anns_move5.move_counter = "5";
  // ANN plays 3,3 and turns BOB's counter at 4,4, which lies on the diagonal between 3,3 and her
  // counter at 5,5. The board must be exactly right, because the relay recomputes the move.
  anns_move5.board = test::BoardOf({"00000000", "00000000", "00100000", "00212000", "00021000",
                                    "00000000", "00000000", "00000000"});
  anns_move5.last_move = {{3, 3}, {4, 4}};
  const std::string move5 = TurnOf("ANN", "BOB", anns_move5);
  // The first relay last carried move 3, so move 5 alone would look like a skipped number. ANN's
  // incoming record holds move 4, which follows move 3 and is followed by move 5, and that closes
  // the gap.
  const test::ToolResult result = relay_with(History());
  EXPECT_TRUE(Holds(result.out, "delivered #2 to \"BOB\"")) << result.out;
  // BOB's move, which the second relay carried, is no refused turn of this one.
  EXPECT_FALSE(Holds(result.out, "refused")) << result.out;
  EXPECT_EQ(In("BOB"), InRecordBytes("", "ANN", move5));
}

TEST_F(RelayTest, ANewGameIsPlayedOnceItsFirstMoveIsOut) {
  // This text holds no moves yet, so the report below speaks of a new game and gives neither a
  // move number nor a game id.
  const std::string new_game = InRecordBytes("NEW GAME", "SYSOP", "A GAME");
  PutIn("BOB", new_game);
  const std::string from_ann = Turn("ANN", "BOB");
  EXPECT_TRUE(Holds(Relay().out, "still holds a new game from \"SYSOP\", not played yet"));
  EXPECT_EQ(In("BOB"), new_game);

  // BOB's first move of the new game carries its sender as line 2.
  Turn("BOB", "CARL", "1", 'P', kOtherGame);
  // BOB's move 1 shows that he has played the new game, so the waiting #1 may now replace it.
  const test::ToolResult later = Relay();
  EXPECT_TRUE(Holds(later.out, "delivered #1 to \"BOB\"")) << later.out;
  EXPECT_EQ(In("BOB"), InRecordBytes("", "ANN", from_ann));
}

}  // namespace
}  // namespace truv
