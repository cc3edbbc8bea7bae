/*
 * Plays local games by script and checks what they leave on the board, the screen, the text log
 * and the speaker. The set-up tests call SetUpLocalGame directly on a rig. The whole-game tests
 * first let GamePlanner work out a game, then type its script into PlayRun and compare the outcome
 * with the plan. A rig needs its keys loaded before the run starts, and its pictures too where
 * PlayRun is used. Most of the evidence is the text log, whose lines start with row, column and
 * colour.
 */
#include "app/local_games.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "game/board_fixture.h"
#include "game/game_planner.h"
#include "screen/geometry.h"
#include "support/test_rig.h"
#include "ui/text.h"

namespace truv {
namespace {

using test::Ending;
using test::Style;

const std::string kCountQuestion = "22 3 14 How many players? 2, 3 or 4 (Enter for 2)";
const std::string kWinTune =
    "MBT90L16O2CL16CL16CL16CL16EL16AL16GL16EL16CO1L16GL16GL16GL16GO2L16CO1L16AO2L16C";
const std::string kFullBoardTune = "MBT90O3L4C+L12C+L16C+L4C+L12EL16DL12DL16C+L12C+L16C+L2C+";

// Compares complete lines, so a text at another position, in another colour or with other trailing
// blanks does not count.
int CountLines(const test::TestRig& rig, const std::string& line) {
  const auto& lines = rig.text_log.lines();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

bool HasLine(const test::TestRig& rig, const std::string& line) {
  return CountLines(rig, line) > 0;
}

// Names are held padded to kNameWidth, so an expected name has to be padded before it is compared;
// Name("") stands for a seat without a player.
std::string Name(std::string_view name) {
  return PadRight(name, kNameWidth);
}

// ---- the set-up of one game ----

class SetUpLocalGameTest : public ::testing::Test {
 protected:
  test::TestRig rig;
};

TEST_F(SetUpLocalGameTest, EnterMeansTwoPlayers) {
  rig.Keys("Enter \"ann\" Enter \"bob\" Enter");
  SetUpLocalGame(rig.run);
  const Game& game = rig.run.game;
  EXPECT_EQ(rig.run.LastAnswer, "2");
  // Enter alone has to leave the same answer behind as typing 2 would. Two players start with four
  // counters on the board.
  EXPECT_EQ(rig.run.PlayerCount, 2);
  EXPECT_EQ(game.CounterCount, 4);
  EXPECT_EQ(game.PlayerName[1], Name("ANN"));
  EXPECT_EQ(game.PlayerName[2], Name("BOB"));
  EXPECT_EQ(game.PlayerName[3], Name(""));
  EXPECT_EQ(game.PlayerName[4], Name(""));
  // An empty key queue shows that the set-up read exactly the scripted keys: a skipped question
  // would leave some over.
  EXPECT_EQ(rig.keyboard.keys_left(), 0u);
}

TEST_F(SetUpLocalGameTest, AsksEachNameInThePlayersColour) {
  // The log lines below carry the colour as their third number: 12, 14, 10 and 11 for players 1 to
  // 4. With three players the fourth question must not appear.
  rig.Keys("3 \"ann\" Enter \"bob\" Enter \"cat\" Enter");
  SetUpLocalGame(rig.run);
  EXPECT_TRUE(HasLine(rig, "23 3 12 Player 1's Name"));
  EXPECT_TRUE(HasLine(rig, "23 3 14 Player 2's Name"));
  EXPECT_TRUE(HasLine(rig, "23 3 10 Player 3's Name"));
  EXPECT_FALSE(HasLine(rig, "23 3 11 Player 4's Name"));
  EXPECT_EQ(rig.run.game.PlayerName[3], Name("CAT"));
  EXPECT_EQ(rig.run.PlayerCount, 3);
  EXPECT_EQ(rig.run.LastAnswer, "3");
}

TEST_F(SetUpLocalGameTest, RepeatsThePlayerCountQuestionUntilTheAnswerFits) {
  rig.Keys("5 1 x Up Space 4 \"a\" Enter \"b\" Enter \"c\" Enter \"d\" Enter");
  SetUpLocalGame(rig.run);
  // Five keys are refused (5, 1, x, Up and Space), and 4 is taken at the sixth showing of the
  // question.
  EXPECT_EQ(CountLines(rig, kCountQuestion), 6);
  EXPECT_EQ(rig.run.PlayerCount, 4);
  EXPECT_EQ(rig.run.game.PlayerName[4], Name("D"));
}

TEST_F(SetUpLocalGameTest, AsksABlankNameAgainHoweverTheFieldWasLeft) {
  // The first Enter chooses two players. Player 1 then leaves the field blank three times, by
  // Enter, by Esc and by three spaces with Enter, before "ann" is accepted, even though Esc ends
  // it.
  rig.Keys("Enter Enter Esc \"   \" Enter \"ann\" Esc \"bob\" Enter");
  SetUpLocalGame(rig.run);
  EXPECT_EQ(rig.run.game.PlayerName[1], Name("ANN"));
  EXPECT_EQ(rig.run.game.PlayerName[2], Name("BOB"));
  EXPECT_EQ(CountLines(rig, "23 3 12 Player 1's Name"), 1);
  // Each time the empty field comes up again with the block at its start.
  EXPECT_EQ(CountLines(rig, "23 20 14 \xdb"), 5);
  EXPECT_EQ(rig.keyboard.keys_left(), 0u);
}

TEST_F(SetUpLocalGameTest, StartsFromNothingOfThePreviousGame) {
  Game& game = rig.run.game;
  // Fills the game with a four-player layout, old names and a wrong count, so that anything the
  // set-up fails to reset shows up in the checks below.
  ApplyPlayerDefaults(game);
  SetStartLayout(game, 4);
  game.PlayerName[3] = Name("OLD");
  game.PlayerName[1] = Name("ZED");
  game.CounterCount = 50;
  rig.Keys("2 \"ann\" Enter \"bob\" Enter");
  SetUpLocalGame(rig.run);
  const test::BoardRows start = {"        ", "        ", "        ", "   12   ",
                                 "   21   ", "        ", "        ", "        "};
  EXPECT_EQ(test::BoardText(game), test::AsText(start));
  EXPECT_EQ(game.CounterCount, 4);
  EXPECT_EQ(game.PlayerName[1], Name("ANN")) << "the field starts blank, not with the old name";
  // Seat 3 is not asked for in a two-player game, so its old name has to be blanked by the set-up
  // itself.
  EXPECT_EQ(game.PlayerName[3], Name(""));
}

TEST_F(SetUpLocalGameTest, LeavesTheScreenAsItWasWithTheStartingCounters) {
  // Paints the whole 640 by 350 screen in colour 1. Where a prompt was drawn and taken away again,
  // colour 1 must be back, which a prompt merely wiped to black would not pass.
  rig.display.FilledBox(0, 0, 639, 349, 1);
  rig.Keys("4 \"a\" Enter \"b\" Enter \"c\" Enter \"d\" Enter");
  SetUpLocalGame(rig.run);
  EXPECT_EQ(rig.display.PixelAt(kPromptLeft + 20, kPromptTop + 20), 1) << "the prompt box is gone";
  // Text cells are 8 by 14 pixels, so this is x 160, y 315: column 20, halfway down text row 23,
  // where the name is typed.
  EXPECT_EQ(rig.display.PixelAt(8 * 20, 14 * 22 + 7), 1) << "the name field is gone";
  struct Counter {
    int row, col, colour;
  };
  // The four-player start has two counters for each player. Their colours are the ones the name
  // questions use: 12 for player 1, 14 for player 2, 10 for player 3 and 11 for player 4.
  const Counter counters[] = {{3, 4, 11}, {4, 3, 10}, {4, 4, 12}, {4, 5, 14},
                              {5, 4, 14}, {5, 5, 12}, {5, 6, 10}, {6, 5, 11}};
  for (const Counter& c : counters) {
    const Point centre = CounterCentre(c.row, c.col);
    EXPECT_EQ(rig.display.PixelAt(centre.x, centre.y), c.colour) << c.row << "," << c.col;
  }
  // A corner square holds no counter at the start and must still show the painted background.
  const Point empty = CounterCentre(1, 1);
  EXPECT_EQ(rig.display.PixelAt(empty.x, empty.y), 1);
}

// ---- whole games, from the first question to the end of the run ----

std::string ResultVerdict(const test::PlannedGame& plan, const std::vector<std::string>& names) {
  // The counts are indexed by player number from 1, so entry 0 is left out of the search for the
  // highest.
  const int top = *std::max_element(plan.counts.begin() + 1, plan.counts.end());
  if (std::count(plan.counts.begin() + 1, plan.counts.end(), top) > 1) {
    return "A joint win between players";
  }
  const auto leader = std::find(plan.counts.begin() + 1, plan.counts.end(), top);
  // Names are indexed from 0 but counts from 1, hence the extra minus one. With counts of 20 and
  // 44 the leader is at offset 2, which gives names[1], the second player.
  return UpperCase(names[leader - plan.counts.begin() - 1]) + " won with most counters";
}

std::string CountsLine(const test::PlannedGame& plan) {
  return "Results : P1 = " + TwoDigits(plan.counts[1]) + " P2 = " + TwoDigits(plan.counts[2]) +
         " P3 = " + TwoDigits(plan.counts[3]) + " P4 = " + TwoDigits(plan.counts[4]);
}

// One planned game and the ending it is meant to reach. The number of names sets the number of
// players, and each case gives one style more than it has names; the entries left out of the array
// are value-initialised.
struct WholeGame {
  const char* name;
  std::vector<std::string> names;
  std::array<Style, 5> styles;
  Ending ending;
  std::uint32_t seed = 1;  // for the random style
};

class WholeGameTest : public ::testing::TestWithParam<WholeGame> {};

TEST_P(WholeGameTest, PlaysToTheEndAndEndsTheRunOnN) {
  const WholeGame& whole = GetParam();
  const test::PlannedGame plan = test::GamePlanner(whole.seed).Plan(whole.names, whole.styles);
  // The checks below branch on the ending the case names. If the planner came to another one, they
  // would test the wrong branch, so the test stops here.
  ASSERT_EQ(plan.ending, whole.ending) << "the planned game ends otherwise than meant";
  // Makes sure that each case also takes the run through a turn in which a player has to pass.
  ASSERT_GT(plan.passes, 0) << "the planned game needs a pass";

  test::TestRig rig;
  // Without the pictures PlayRun ends with exit code 1 before it asks anything.
  rig.InstallPictures();
  rig.Keys(plan.script + plan.Closing('n'));
  const RunEnd end = PlayRun(rig.run);

  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_EQ(end.message(), "");
  EXPECT_EQ(rig.keyboard.keys_left(), 0u);
  EXPECT_EQ(test::BoardText(rig.run.game), plan.rows);
  EXPECT_EQ(CountLines(rig, kCountQuestion), 1);
  EXPECT_EQ(rig.drive.flush_count(), 0u) << "a file only read was flushed";
  if (whole.ending != Ending::kWin) {
    // Of the two endings that come here, a full board holds 64 counters and a blocked one fewer,
    // as some square stays empty.
    EXPECT_EQ(plan.counter_count == 64, whole.ending == Ending::kFullBoard);
    EXPECT_EQ(rig.speaker.tunes(), std::vector<std::string>{kFullBoardTune});
    // The line is expected with eight blanks after the counts, and HasLine matches it whole, so
    // they cannot be left out here.
    EXPECT_TRUE(HasLine(rig, "22 3 14 " + CountsLine(plan) + std::string(8, ' ')));
    EXPECT_TRUE(HasLine(rig, "23 3 14 " + ResultVerdict(plan, whole.names)));
    EXPECT_EQ(rig.text_log.lines().back(), "22 3 14 Game over, another go (y/n)");
  } else {
    // A win comes while squares are still empty. It has its own tune and a question naming the
    // winner, and the line of counts must not appear.
    EXPECT_LT(plan.counter_count, 64);
    EXPECT_EQ(rig.speaker.tunes(), std::vector<std::string>{kWinTune});
    EXPECT_FALSE(HasLine(rig, "22 3 14 " + CountsLine(plan) + std::string(8, ' ')));
    EXPECT_EQ(
        rig.text_log.lines().back(),
        "22 3 14 Game over, player " + std::to_string(plan.winner) + " won.  Another go (y/n)");
  }
  // The run ends on a cleared screen.
  EXPECT_EQ(rig.display.page(0), Display::Page{});
}

// The seeds given for the blocked games are tied to how the planner draws its random moves. If
// that changes, the check of the planned ending fails, and new seeds have to be found.
INSTANTIATE_TEST_SUITE_P(
    LocalGames, WholeGameTest,
    ::testing::Values(
        WholeGame{"TwoPlayersFillTheBoard",
                  {"ann", "bob"},
                  {Style::kFirst, Style::kFirst, Style::kLast},
                  Ending::kFullBoard},
        WholeGame{"ThreePlayersFillTheBoard",
                  {"ann", "bob", "cat"},
                  {Style::kFirst, Style::kFirst, Style::kTimid, Style::kFirst},
                  Ending::kFullBoard},
        WholeGame{"FourPlayersFillTheBoard",
                  {"ann", "bob", "cat", "dan"},
                  {Style::kFirst, Style::kFirst, Style::kFirst, Style::kFirst, Style::kFirst},
                  Ending::kFullBoard},
        WholeGame{"TwoPlayersWipeOut",
                  {"ann", "bob"},
                  {Style::kFirst, Style::kFirst, Style::kGreedy},
                  Ending::kWin},
        // Each leaves an empty square that nobody can take.
        WholeGame{"TwoPlayersBlockTheBoard",
                  {"ann", "bob"},
                  {Style::kRandom, Style::kRandom, Style::kRandom},
                  Ending::kBlocked,
                  6},
        WholeGame{"ThreePlayersBlockTheBoard",
                  {"ann", "bob", "cat"},
                  {Style::kRandom, Style::kRandom, Style::kRandom, Style::kRandom},
                  Ending::kBlocked,
                  835},
        WholeGame{"FourPlayersBlockTheBoard",
                  {"ann", "bob", "cat", "dan"},
                  {Style::kRandom, Style::kRandom, Style::kRandom, Style::kRandom, Style::kRandom},
                  Ending::kBlocked,
                  2507}),
    [](const ::testing::TestParamInfo<WholeGame>& info) { return std::string(info.param.name); });

TEST(LocalGames, AnotherGoStartsAFreshGameWithNewNames) {
  const test::PlannedGame first =
      test::GamePlanner().Plan({"ann", "bob"}, {Style::kFirst, Style::kFirst, Style::kGreedy});
  const test::PlannedGame second = test::GamePlanner().Plan(
      {"cat", "dan", "eve"}, {Style::kFirst, Style::kFirst, Style::kTimid, Style::kFirst});
  // The two games must end differently, because the two forms of the another-go question are
  // counted separately below.
  ASSERT_EQ(first.ending, Ending::kWin);
  ASSERT_EQ(second.ending, Ending::kFullBoard);

  test::TestRig rig;
  rig.InstallPictures();
  // Keys other than Y and N repeat the another-go questions.
  rig.Keys(first.script + " x Enter" + first.Closing('y') + " " + second.script + " Space Up" +
           second.Closing('N'));
  const RunEnd end = PlayRun(rig.run);

  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_EQ(rig.keyboard.keys_left(), 0u);
  EXPECT_EQ(CountLines(rig, kCountQuestion), 2);
  const std::string win_question =
      "22 3 14 Game over, player " + std::to_string(first.winner) + " won.  Another go (y/n)";
  EXPECT_EQ(CountLines(rig, win_question), 3);
  EXPECT_EQ(CountLines(rig, "22 3 14 Game over, another go (y/n)"), 3);
  EXPECT_EQ(rig.speaker.tunes(), (std::vector<std::string>{kWinTune, kFullBoardTune}));
  EXPECT_EQ(test::BoardText(rig.run.game), second.rows);
  EXPECT_EQ(rig.run.game.PlayerName[1], Name("CAT"));
  // Three players took part in the second game, so seat 4 must be blank.
  EXPECT_EQ(rig.run.game.PlayerName[4], Name(""));
  EXPECT_EQ(rig.run.game.GameState, GameState::kRunning);
  // After the last N the count is back at 0 although the board still holds the final position, so
  // the count no longer describes the board.
  EXPECT_EQ(rig.run.game.CounterCount, 0);
  EXPECT_EQ(rig.run.game.PassFlag, 0);
}

TEST(LocalGames, EscAtTheAnotherGoQuestionEndsTheRunWithoutClearingTheScreen) {
  const test::PlannedGame plan =
      test::GamePlanner().Plan({"ann", "bob"}, {Style::kFirst, Style::kFirst, Style::kGreedy});
  test::TestRig rig;
  rig.InstallPictures();
  rig.Keys(plan.script + " Esc");
  const RunEnd end = PlayRun(rig.run);
  EXPECT_EQ(end.exit_code(), 0);
  EXPECT_EQ(rig.keyboard.keys_left(), 0u);
  // Answering N leaves an all-zero page, whereas Esc must leave the last picture standing, with
  // the same exit code 0.
  EXPECT_NE(rig.display.page(0), Display::Page{});
}

}  // namespace
}  // namespace truv
