/*
 * Checks the rules that decide whether a turn may be carried and whether it answers a game, using
 * game texts alone, without drives or a history. TurnRefusal compares the last carried text with a
 * new one and returns a reason, or nothing when the turn follows. AnswersGame tells whether a
 * record is the next turn of a given game. Most texts are variations of two: ANN's move 3 and
 * BOB's move 4 that answers it.
 */
#include "tools/mail/turn_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "mail_fixture.h"

namespace truv {
namespace {

using test::GameTextOf;
using test::GameTextParts;

using test::BoardOf;
using test::kBoardAfterBobAt43;
using test::kMarksOfBobAt43;

const std::string kStart = GameTextParts{}.board;
const std::string kAfterBob = kBoardAfterBobAt43;
// BOB has a counter but no square where it captures.
const std::string kBobStuck = BoardOf({"20000000", "00000000", "00000000", "00000000", "00000000",
                                       "00000000", "00000000", "00000001"});

// The first mark is the move itself, which is why the reasons below speak of the move at 4,3 or
// 1,1. The letter P stands in an ordinary turn, R in one that shows the results.
GameTextParts Parts(std::string sender, std::string counter, std::string board,
                    std::vector<MovePosition> marks, std::string letter = "P") {
  GameTextParts parts;
  parts.sender = std::move(sender);
  parts.move_counter = std::move(counter);
  parts.board = std::move(board);
  parts.last_move = std::move(marks);
  parts.turn_letter = std::move(letter);
  return parts;
}

const std::string kAnnMove3 = GameTextOf(Parts("ANN", "3", kStart, {{3, 5}, {4, 5}}));
const std::string kBobMove4 = GameTextOf(Parts("BOB", "4", kAfterBob, kMarksOfBobAt43));

TEST(TurnCheckTest, ATurnThatFollowsIsAccepted) {
  EXPECT_EQ(tools::TurnRefusal(kAnnMove3, kBobMove4), std::nullopt);
  // BOB's only counter is at 1,1 and ANN's is at 8,8 with empty squares between, so he has nothing
  // to capture and a pass is legal.
  const std::string stuck = GameTextOf(Parts("ANN", "3", kBobStuck, {{8, 8}}));
  // A pass leaves the board as it was but still raises the counter from 3 to 4, and it carries the
  // pass marker as its message.
  GameTextParts pass = Parts("BOB", "4", kBobStuck, {{1, 2}});
  pass.message_to_all = kPassMarker;
  EXPECT_EQ(tools::TurnRefusal(stuck, GameTextOf(pass)), std::nullopt);
  // Nothing carried yet: only the turn's own form counts.
  EXPECT_EQ(tools::TurnRefusal(std::nullopt, kBobMove4), std::nullopt);
}

TEST(TurnCheckTest, ATurnThatDoesNotFollowIsRefusedWithItsReason) {
  GameTextParts other_game = Parts("BOB", "4", kAfterBob, {{4, 3}, {4, 4}, {4, 5}});
  other_game.game_id = "11.11.11.7";
  struct Case {
    const char* what;
    std::optional<std::string> last;
    std::string turn;
    std::string reason;
  };
  // Each reason is compared in full, so the order of the checks matters where a turn breaks
  // several rules. The results keep the number of the last move: after move 3 an R turn must say
  // 3, so the one with 4 fails on its number before its edited board is looked at.
  const std::vector<Case> cases = {
      {"an edited board, all one player's", kAnnMove3,
       GameTextOf(Parts("BOB", "3", std::string(64, '2'), {{4, 3}, {4, 4}, {4, 5}}, "R")),
       "the board is not the one that the move at 4,3 makes (square 1,1 differs)"},
      {"a game's end with the wrong move number", kAnnMove3,
       GameTextOf(Parts("BOB", "4", std::string(64, '2'), {{4, 3}, {4, 4}, {4, 5}}, "R")),
       "move 4 does not follow move 3 (the next is 3)"},
      {"a replay with a different move", kBobMove4,
       GameTextOf(Parts("BOB", "4", kAfterBob, {{4, 3}, {4, 4}, {4, 5}})),
       "move 4 of game 10.00.00.42 was carried already: this is a second, different move 4"},
      {"the wrong mover", kAnnMove3,
       GameTextOf(Parts("ANN", "4", kAfterBob, {{4, 3}, {4, 4}, {4, 5}})),
       "it was \"BOB\"'s turn, not \"ANN\"'s"},
      {"a skipped move number", kAnnMove3,
       GameTextOf(Parts("BOB", "5", kAfterBob, {{4, 3}, {4, 4}, {4, 5}})),
       "move 5 does not follow move 3 (the next is 4)"},
      {"a mark that is not the move's", kAnnMove3,
       GameTextOf(Parts("BOB", "4", kAfterBob, {{4, 3}, {4, 4}})),
       "the last-move marks do not name the counters that the move at 4,3 turns"},
      {"a move that captures nothing", kAnnMove3,
       GameTextOf(Parts("BOB", "4", kAfterBob, {{1, 1}, {4, 4}, {4, 5}})),
       "the marked move 1,1 is not a legal move of \"BOB\""},
      {"a pass when a move was possible", kAnnMove3,
       GameTextOf(Parts("BOB", "4", kStart, {{1, 1}})),
       "\"BOB\" could move, but the board is unchanged as after a pass"},
      {"another game", kAnnMove3, GameTextOf(other_game),
       "it is game 11.11.11.7 of 14-05-95, not game 10.00.00.42 of 14-05-95"},
      {"a turn after the results", GameTextOf(Parts("ANN", "3", kStart, {{3, 5}}, "R")), kBobMove4,
       "game 10.00.00.42 has ended (move 3 showed the results)"},
      {"a mover who is not a player", std::nullopt,
       GameTextOf(Parts("DORA", "4", kAfterBob, {{4, 3}})),
       "the mover \"DORA\" is not a player of the game"},
      {"a text that holds no game", std::nullopt, "JUNK",
       "the text names no game (line 4 is empty)"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> refusal =
        c.last ? tools::TurnRefusal(*c.last, c.turn) : tools::TurnRefusal(std::nullopt, c.turn);
    // An accepted turn has no reason, so a readable word takes its place in the failure message.
    EXPECT_EQ(refusal.value_or("accepted"), c.reason) << c.what;
  }
}

TEST(TurnCheckTest, AnAnswerIsTheNextTurnOfTheSameGame) {
  GameTextParts other_game = Parts("BOB", "4", kAfterBob, {{4, 3}});
  other_game.game_id = "11.11.11.7";
  // Ends the game with counter 3, the same as ANN's move, yet it counts as BOB's answer.
  const std::string bob_ends = GameTextOf(Parts("BOB", "3", kAfterBob, {{4, 3}}, "R"));
  struct Case {
    std::string turn;
    char flag;
    bool answers;
  };
  // Flag C never answers, even with a text that would. ANN's own move 3 is no answer to itself,
  // and move 4 of another game is none either.
  const std::vector<Case> cases = {
      {kBobMove4, 'P', true},
      {bob_ends, 'R', true},
      {kBobMove4, 'C', false},
      {kAnnMove3, 'P', false},
      {GameTextOf(other_game), 'P', false},
      {"", 'C', false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tools::AnswersGame(kAnnMove3, c.turn, c.flag), c.answers) << c.turn << c.flag;
}

}  // namespace
}  // namespace truv
