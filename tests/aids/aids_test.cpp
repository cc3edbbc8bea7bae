/*
 * Tests the hint, undo and count aids, mainly by playing games from key scripts and looking at
 * what they leave behind: the board, both display pages, the drive's files, the text log and the
 * tunes. An AidedRun takes its script when it is built, and PlayOut then plays until the keys run
 * out, which shows as exit code 3. The undo tests play a second run without the moves taken back
 * and compare the two with ExpectSameGame. Option parsing and page differences are called
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "aids/aid_options.h"
#include "aids/count_display.h"
#include "aids/page_difference.h"
#include "aids/table_keyboards.h"
#include "app/start_up.h"
#include "computer/computer_options.h"
#include "computer/game_position.h"
#include "engine/levels.h"
#include "game/board.h"
#include "screen/drawing.h"
#include "support/test_rig.h"
#include "ui/text.h"

namespace truv {
namespace {

// A LocalMode run at a table with the aids (and the computer at `computer`,
// when given) over a key script.
struct AidedRun {
  AidedRun(std::string_view aid_list, std::string_view computer, std::string_view script)
      : table(rig.keyboard, Seats(computer), ParseAidList(aid_list, 3), [] {}),
        platform(rig.TypedBy(table.typing())),
        run(platform, "") {
    rig.InstallPictures();
    rig.Keys(script);
    table.Watch(run);
  }
  static std::optional<ComputerSeats> Seats(std::string_view computer) {
    if (computer.empty())
      return std::nullopt;
    return ParseComputerSeats(computer, 3);
  }
  // Plays until the script runs out at a wait for a key.
  void PlayOut() { EXPECT_EQ(PlayRun(run).exit_code(), 3); }

  // The order of these members matters, as they are built in it: the table takes the rig's
  // keyboard, the platform takes the table's typing, and the run takes the platform.
  test::TestRig rig;
  TableKeyboards table;
  Platform platform;
  Run run;
};

// The keys that move the cursor from one square to another and press Enter.
std::string KeysTo(int row, int col, int to_row, int to_col) {
  // Rows first, then columns; of each pair of loops at most one runs. From (1, 1) to (3, 5) this
  // gives two Down, four Right and Enter. Each key brings its own leading blank, so the result can
  // be appended to any script.
  std::string keys;
  for (; row < to_row; ++row)
    keys += " Down";
  for (; row > to_row; --row)
    keys += " Up";
  for (; col < to_col; ++col)
    keys += " Right";
  for (; col > to_col; --col)
    keys += " Left";
  return keys + " Enter";
}

// Two persons, AL and BO, and three moves from the start: player 1 at (3, 5),
// player 2 at (3, 6), player 1 at (5, 3).
constexpr char kHotSeat[] = R"(2 "AL" Enter "BO" Enter)";
// Each move starts at the square where the one before left the cursor, the first at (1, 1). They
// reach their squares only when played in this order.
const std::string kFirstMove = KeysTo(1, 1, 3, 5);
const std::string kSecondMove = KeysTo(3, 5, 3, 6);
const std::string kThirdMove = KeysTo(3, 6, 5, 3);

std::filesystem::path Relative(const std::filesystem::path& path,
                               const std::filesystem::path& root) {
  // Paths are taken relative to the drive's root, so that the files of two rigs in different
  // directories get the same keys and can be compared.
  return std::filesystem::relative(path, root);
}

// Every file of the drive by its path, with its bytes.
std::map<std::filesystem::path, std::string> DriveFiles(const test::TestRig& rig) {
  std::map<std::filesystem::path, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(rig.drive_dir())) {
    if (entry.is_regular_file())
      files[Relative(entry.path(), rig.drive_dir())] = test::ReadFile(entry.path());
  }
  return files;
}

// Board, players, turn, cursor, both pages and the drive's files alike.
void ExpectSameGame(const AidedRun& undone, const AidedRun& never) {
  const Game& a = undone.run.game;
  const Game& b = never.run.game;
  EXPECT_EQ(a.Board, b.Board);
  EXPECT_EQ(a.PlayerName, b.PlayerName);
  EXPECT_EQ(a.TakingPart, b.TakingPart);
  EXPECT_EQ(a.CurrentPlayer, b.CurrentPlayer);
  EXPECT_EQ(a.CounterCount, b.CounterCount);
  EXPECT_EQ(a.GameState, b.GameState);
  EXPECT_EQ(a.CursorRow, b.CursorRow);
  EXPECT_EQ(a.CursorCol, b.CursorCol);
  EXPECT_EQ(a.PassFlag, b.PassFlag);
  // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both pages in full when they
  // differ.
  EXPECT_TRUE(undone.rig.display.page(0) == never.rig.display.page(0)) << "the shown page differs";
  EXPECT_TRUE(undone.rig.display.page(1) == never.rig.display.page(1)) << "the saved page differs";
  EXPECT_EQ(DriveFiles(undone.rig), DriveFiles(never.rig));
}

TEST(AidOptions, ParsesListsOfAids) {
  const std::optional<AidChoice> all = ParseAidList("counts,hint,undo", 5);
  ASSERT_TRUE(all.has_value());
  EXPECT_TRUE(all->hint && all->undo && all->counts);
  EXPECT_EQ(all->level, 5);
  const std::optional<AidChoice> undo = ParseAidList("undo", 3);
  ASSERT_TRUE(undo.has_value());
  EXPECT_TRUE(undo->undo && !undo->hint && !undo->counts);
  // In turn: no aid at all, an unknown name, an empty entry at the end and at the start, an aid
  // given twice, a wrong separator, and capitals.
  for (const char* bad : {"", "hints", "hint,", ",hint", "hint,hint", "hint;undo", "HINT"})
    EXPECT_FALSE(ParseAidList(bad, 3).has_value()) << bad;
}

TEST(AidOptions, TakeTheLevelAndOnlyAtOnePc) {
  const cli::OptionSet set{{kComputerOption, kAidsOption, kLevelOption}, {}, true};
  const cli::Options hint = cli::Parse({"--aids", "hint", "--level", "5"}, set);
  // With a hint asked for, the level belongs to the hint, so the computer options come back empty
  // instead of failing. A level with neither option is a usage error, as checked below.
  EXPECT_FALSE(ReadComputerOptions(hint).has_value());
  EXPECT_EQ(ReadAidOptions(hint)->level, 5);
  EXPECT_THROW(ReadAidOptions(cli::Parse({"--aids", "hint", "MAIL"}, set)), cli::UsageError);
  EXPECT_THROW(ReadAidOptions(cli::Parse({"--aids", "help"}, set)), cli::UsageError);
  EXPECT_THROW(ReadComputerOptions(cli::Parse({"--level", "2"}, set)), cli::UsageError);
  EXPECT_FALSE(ReadAidOptions(cli::Parse({"--computer", "2"}, set)).has_value());
}

TEST(PageDifference, GivesBackThePageItWasTakenOf) {
  test::TestRig rig;
  rig.InstallPictures();
  rig.Keys(kHotSeat);
  // Played to the end of the script to have a real game screen as the base; the two counters drawn
  // next make the difference.
  EXPECT_EQ(PlayRun(rig.run).exit_code(), 3);
  const Display::Page base = rig.display.page(0);
  DrawCounter(rig.run.display(), 1, 1, 12);
  DrawCounter(rig.run.display(), 8, 8, 14);
  const Display::Page page = rig.display.page(0);
  const PageDifference difference(page, base);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < page.size(); ++i)
    differing += page[i] != base[i];
  // Guards the test itself: had the counters changed no pixel, the comparisons after this would
  // hold without showing anything.
  EXPECT_GT(differing, 0U);
  EXPECT_EQ(difference.changed_pixels(), differing);
  auto copy = std::make_unique<Display::Page>(base);
  difference.ApplyTo(*copy);
  EXPECT_TRUE(*copy == page);
  EXPECT_EQ(PageDifference(base, base).changed_pixels(), 0U);
}

// The hint is the computer's move at the hint's level, framed in light green
// on the square; the next key takes the frame away and does what it does.
TEST(MoveHint, FramesTheComputersMoveUntilTheNextKey) {
  AidedRun hinted("hint", "", std::string(kHotSeat) + " H");
  hinted.PlayOut();
  engine::TranspositionTable table(engine::kTableSizeLog2);
  // The expected move is searched for here at level 3, the level that AidedRun gives to
  // ParseAidList; the two have to stay the same.
  const engine::SearchOutcome expected =
      engine::ChooseMove(PositionOf(hinted.run.game), 3, 50733, table);
  // A pass has no square to frame, so the position must offer a move.
  ASSERT_NE(expected.square, engine::kPass);
  const int row = engine::RowOf(expected.square);
  const int col = engine::ColOf(expected.square);
  const Display& display = hinted.rig.display;
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) {
      // One point on each side of the square: for row 1, column 1 these are (95, 38), (95, 68),
      // (79, 54) and (110, 54). Neighbours share a side, as the right of column 1 and the left of
      // column 2 both lie at x = 110, so only all four points together tell which square is
      // framed.
      const bool framed = display.PixelAt(31 * c + 64, 30 * r + 8) == 10 &&
                          display.PixelAt(31 * c + 64, 30 * r + 38) == 10 &&
                          display.PixelAt(31 * c + 48, 30 * r + 24) == 10 &&
                          display.PixelAt(31 * c + 79, 30 * r + 24) == 10;
      EXPECT_EQ(framed, r == row && c == col) << r << " " << c;
    }
  }

  AidedRun moved_on("hint", "", std::string(kHotSeat) + " H Right H Right");
  AidedRun never("hint", "", std::string(kHotSeat) + " Right Right");
  moved_on.PlayOut();
  never.PlayOut();
  EXPECT_TRUE(moved_on.rig.display.page(0) == never.rig.display.page(0));
  // Equal pages would also come from two runs that both ignored the key after H; column 3 shows
  // that both Rights moved the cursor.
  EXPECT_EQ(moved_on.run.game.CursorCol, 3);
}

// Taking back: the game is exactly as in a run that never played the moves taken back.
struct UndoCase {
  const char* name;
  const char* computer;
  // The script that takes moves back, and the one that must end in the same game without having
  // done so.
  std::string undone;
  std::string never;
  int counters;  // on the board of the run that never played them
};

TEST(UndoHistory, RestoresTheGameAsIfTheMoveWasNeverPlayed) {
  const std::string hot_seat = kHotSeat;
  // A game of two starts with 4 counters and each move adds one, so two moves left standing make
  // 6. In the last case neither the refused Enter nor the hint counts as a move, so a single U
  // leads back to the 4 of the start.
  const std::vector<UndoCase> cases = {
      {"last move", "", hot_seat + kFirstMove + kSecondMove + kThirdMove + " U",
       hot_seat + kFirstMove + kSecondMove, 6},
      {"two moves", "", hot_seat + kFirstMove + kSecondMove + kThirdMove + " U U",
       hot_seat + kFirstMove, 5},
      {"and played again", "",
       hot_seat + kFirstMove + kSecondMove + " U" + kSecondMove + kThirdMove,
       hot_seat + kFirstMove + kSecondMove + kThirdMove, 7},
      {"after a refused move and a hint", "", hot_seat + kFirstMove + " Enter Space H U", hot_seat,
       4},
  };
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.name);
    AidedRun undone("undo,hint", c.computer, c.undone);
    AidedRun never("undo,hint", c.computer, c.never);
    undone.PlayOut();
    never.PlayOut();
    const CounterCounts counts = CountCounters(BoardOf(never.run.game));
    // Shows that the comparison run really played its moves; two runs that both got stuck early
    // would otherwise compare equal.
    EXPECT_EQ(counts[1] + counts[2], c.counters);
    ExpectSameGame(undone, never);
  }
}

// Against the computer, U takes back the person's move and the computer's reply.
TEST(UndoHistory, TakesBackTheComputersReplyWithIt) {
  const std::string start = R"(2 "AL" Enter)" + kFirstMove;
  AidedRun first("undo", "2", start);
  first.PlayOut();
  ASSERT_EQ(first.run.game.CurrentPlayer, 1);
  const CounterCounts counts = CountCounters(BoardOf(first.run.game));
  ASSERT_EQ(counts[1] + counts[2], 6) << "the computer replied";
  const engine::Bits moves = engine::LegalMoves(PositionOf(first.run.game));
  // The person's second move is picked from the position that the first run reached, so the test
  // does not depend on which reply the computer chose. The second run then has to repeat the first
  // up to this point, and its U has to remove both this move and the reply to it.
  const int square = engine::LowestSquare(moves);
  const std::string second = KeysTo(first.run.game.CursorRow, first.run.game.CursorCol,
                                    engine::RowOf(square), engine::ColOf(square));
  AidedRun undone("undo", "2", start + second + " U");
  undone.PlayOut();
  ExpectSameGame(undone, first);
}

// Nothing to take back at the first turn: the game's rejection sounds and nothing changes.
TEST(UndoHistory, RefusesAtTheFirstTurn) {
  AidedRun undone("undo", "", std::string(kHotSeat) + " U");
  AidedRun never("undo", "", kHotSeat);
  undone.PlayOut();
  never.PlayOut();
  ExpectSameGame(undone, never);
  // The whole list is compared, so a second sound would fail the test too.
  EXPECT_EQ(undone.rig.speaker.tunes(), std::vector<std::string>{"MBT200C"});
  EXPECT_TRUE(never.rig.speaker.tunes().empty());
}

// The line must match in full: "7 4 12 04" is row, column, colour and text.
bool Written(const test::TestRig& rig, const std::string& line) {
  const auto& lines = rig.text_log.lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(CountDisplay, CountsEachPlayersCountersInItsColour) {
  AidedRun counted("counts", "", R"(3 "AL" Enter "BO" Enter "CY" Enter)");
  counted.PlayOut();
  const CounterCounts counts = CountCounters(BoardOf(counted.run.game));
  EXPECT_TRUE(Written(counted.rig, "7 4 12 " + TwoDigits(counts[1])));
  EXPECT_TRUE(Written(counted.rig, "11 4 14 " + TwoDigits(counts[2])));
  EXPECT_TRUE(Written(counted.rig, "16 4 10 " + TwoDigits(counts[3])));
  // rfind with position 0 only looks at the start of the line, so this asks whether the line
  // begins with the place of player 4's count.
  for (const std::string& line : counted.rig.text_log.lines())
    EXPECT_NE(line.rfind("20 4 ", 0), 0U) << "player 4 takes no part";

  AidedRun moved("counts", "", std::string(kHotSeat) + kFirstMove);
  moved.PlayOut();
  // The first move adds one counter to the 4 of the start, and 4 and 1 make 5.
  EXPECT_TRUE(Written(moved.rig, "7 4 12 04"));
  EXPECT_TRUE(Written(moved.rig, "11 4 14 01"));
}

TEST(CountDisplay, WritesAgainWhatWasDrawnOver) {
  AidedRun counted("counts", "", kHotSeat);
  counted.PlayOut();
  // The run has already logged its own counts, so the checks below look only at how many lines are
  // added.
  const std::size_t lines = counted.rig.text_log.lines().size();
  CountDisplay counts;
  counts.Show(counted.run);
  counts.Show(counted.run);
  // A new CountDisplay writes both players' counts at the first Show and nothing at the second, as
  // the screen still holds them.
  EXPECT_EQ(counted.rig.text_log.lines().size(), lines + 2) << "written once";
  counted.rig.display.FilledBox(0, 0, 100, 300, 1);
  counts.Show(counted.run);
  // The box covered both counts, so both are written again: two lines more than before.
  EXPECT_EQ(counted.rig.text_log.lines().size(), lines + 4);
}

}  // namespace
}  // namespace truv
