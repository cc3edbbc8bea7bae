/*
 * Checks the board rules on small positions written as text: eight rows split by slashes, a dot
 * for an empty square, 1 to 4 for the players' counters and 5 for a mark. Board parses such a
 * text, the tests ask the resulting Position for captures, moves, turns and game ends, and Squares
 * builds the bit sets they compare with. Players count from 1 in the texts but seats count from 0,
 * so player 1 is seat 0. The last test counts the leaves of the whole move tree.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/board_text.h"
#include "engine/moves.h"
#include "engine/perft.h"
#include "engine/position.h"

namespace truv::engine {
namespace {

// A refused text fails the test but still returns a default Position, because a gtest ASSERT
// cannot be used in a function that returns a value.
Position Board(const std::string& rows, int players, int to_move_player) {
  const std::optional<Position> position = ParseBoard(rows, players, to_move_player);
  EXPECT_TRUE(position.has_value()) << rows;
  return position.value_or(Position{});
}

Bits Squares(std::initializer_list<std::pair<int, int>> rows_and_cols) {
  Bits bits = 0;
  for (const auto& [row, col] : rows_and_cols)
    bits |= BitOf(SquareOf(row, col));
  return bits;
}

TEST(EngineRules, MixedLineOfTwoOtherPlayersIsCaptured) {
  Position position =
      Board("......../......../......../...231../......../......../......../.......2", 3, 1);
  // From (4,3) the line runs right over the 2 and the 3 to the own counter on (4,6), so both turn
  // although they belong to different players.
  EXPECT_EQ(Flips(position.Own(), position.Others(), SquareOf(4, 3)), Squares({{4, 4}, {4, 5}}));
  PlayMove(position, SquareOf(4, 3));
  EXPECT_EQ(FormatBoard(position),
            "......../......../......../..1111../......../......../......../.......2");
  EXPECT_EQ(position.to_move, 1);
}

TEST(EngineRules, LinesThatDoNotCloseCaptureNothing) {
  struct Case {
    const char* rows;
    int square;
  };
  const Case cases[] = {
      // runs off the board
      {"......../......../......../.....222/......../......../......../........", SquareOf(4, 5)},
      // meets an empty square first
      {"......../......../......../...22.1./......../......../......../........", SquareOf(4, 3)},
      // an own counter next to the square closes nothing
      {"......../......../......../...121../......../......../......../........", SquareOf(4, 3)},
  };
  for (const Case& test : cases) {
    const Position position = Board(test.rows, 2, 1);
    EXPECT_EQ(Flips(position.Own(), position.Others(), test.square), 0U) << test.rows;
    EXPECT_EQ(LegalMoves(position) & BitOf(test.square), 0U) << test.rows;
  }
}

TEST(EngineRules, ThreeDirectionsAtOnceAreAllTurned) {
  const Position position =
      Board("......../......../......../.12.31../...2..../...2..../...1..../........", 3, 1);
  // Left closes on (4,2) and right on (4,6) after one counter each; down passes (5,4) and (6,4)
  // before it meets the 1 on (7,4).
  EXPECT_EQ(Flips(position.Own(), position.Others(), SquareOf(4, 4)),
            Squares({{4, 3}, {4, 5}, {5, 4}, {6, 4}}));
}

TEST(EngineRules, MarkedSquareCapturesLikeAnotherPlayersCounter) {
  Position position =
      Board("......../......../......../..51..../......../......../......../........", 2, 1);
  // The text has no counter of player 2, so one is placed on (8,8), clear of the line being
  // played.
  position.counters[1] = Squares({{8, 8}});
  PlayMove(position, SquareOf(4, 2));
  EXPECT_EQ(position.marks, 0U);
  EXPECT_EQ(position.counters[0], Squares({{4, 2}, {4, 3}, {4, 4}}));
}

TEST(EngineRules, PassClearsMarksAndAMoveItOpensMustBeMade) {
  Position position =
      Board("......../......../......../521...../......../......../......../........", 2, 1);
  // The 2 on (4,2) has an own counter on its right, but the mark on (4,1) occupies the square at
  // the other end.
  EXPECT_EQ(LegalMoves(position), 0U);
  PlayPass(position);
  EXPECT_EQ(position.marks, 0U);
  // Clearing the mark empties (4,1), which gives player 1 a capture, so the turn stays with seat
  // 0.
  EXPECT_EQ(position.to_move, 0);
  EXPECT_EQ(LegalMoves(position), Squares({{4, 1}}));
  PlayPass(position);
  EXPECT_EQ(position.to_move, 0) << "a mover with a move cannot hand the turn on";
}

TEST(EngineRules, PassWithNothingToOpenHandsTheTurnOn) {
  Position position =
      Board("......../......../......../21....../......../......../......../........", 2, 1);
  PlayPass(position);
  EXPECT_EQ(position.to_move, 1);
}

TEST(EngineRules, TurnSkipsSeatsWithoutCountersAndSeatsNotTakingPart) {
  Position position =
      Board("......../......../......../..13..../......../......../......../.......4", 4, 1);
  EXPECT_EQ(NextSeat(position, 0), 2);
  // Bit n stands for seat n: 0b1011 leaves out seat 2, which is then skipped although its counter
  // is still on the board.
  position.taking_part = 0b1011;
  EXPECT_EQ(NextSeat(position, 0), 3);
  EXPECT_EQ(NextSeat(position, 3), 0);
}

TEST(EngineRules, GameEnds) {
  struct Case {
    const char* rows;
    GameEnd end;
  };
  // A mark does not keep a lone player's game going, yet it fills its square for the full-board
  // test. In the last case player 1 can still play (1,3), so the game goes on.
  const Case cases[] = {
      {"1111..5./......../......../......../......../......../......../........",
       GameEnd::kOnePlayerLeft},
      {"11111111/11111111/11111111/11111111/22222222/22222222/22222222/22222225",
       GameEnd::kBoardFull},
      {"1......./......../......../......../......../......../......../.......2",
       GameEnd::kBlocked},
      {"12....../......../......../......../......../......../......../.......2", GameEnd::kNone},
  };
  for (const Case& test : cases)
    EXPECT_EQ(EndOf(Board(test.rows, 2, 1)), test.end) << test.rows;
}

// The scan empties each mark just before it visits it: a line may still run
// over a mark that lies after the square, never over one before it.
TEST(EngineRules, BlockedAsTheScanSeesMarkedSquares) {
  struct Case {
    const char* rows;
    bool scan_finds_move;
  };
  const Case cases[] = {
      {"......../......../......../.51...../......../......../......../.......2", true},
      {"......../......../......../15....../......../......../......../.......2", false},
  };
  for (const Case& test : cases) {
    const Position position = Board(test.rows, 2, 1);
    // LegalMoves takes the marks as they stand and finds a move in both cases: (4,1) in the first,
    // (4,3) in the second. The scan misses the second, because the mark on (4,2) is emptied before
    // (4,3) is reached.
    EXPECT_NE(LegalMoves(position), 0U) << test.rows;
    EXPECT_EQ(ScanMoves(position, 0) != 0, test.scan_finds_move) << test.rows;
    EXPECT_EQ(EndOf(position) == GameEnd::kBlocked, !test.scan_finds_move) << test.rows;
  }
}

TEST(EngineRules, BlockedCountsOnlySeatsInPlay) {
  Position position =
      Board("1......./......../......../......../......../......../......../.....232", 3, 1);
  // Player 3 can play (8,5), over the 2 on (8,6) to (8,7). With seat 2 out of play that move no
  // longer counts, and players 1 and 2 have none.
  EXPECT_EQ(EndOf(position), GameEnd::kNone);
  position.taking_part = 0b011;
  EXPECT_EQ(EndOf(position), GameEnd::kBlocked);
}

TEST(EngineBoardText, RoundTripAndRefusals) {
  const std::string rows =
      "......../......../...4..../..312.../...2135./....4.../......../........";
  const std::optional<Position> position = ParseBoard(rows, 4, 2);
  ASSERT_TRUE(position.has_value());
  EXPECT_EQ(FormatBoard(*position), rows);
  EXPECT_EQ(position->to_move, 1);
  // In order: a square too few, text beyond the last square, a wrong row separator, a counter of
  // player 3 in a game for two, and an unknown character.
  const char* refused[] = {
      "......../......../......../...12.../...21.../......../......../.......",
      "......../......../......../...12.../...21.../......../......../........./",
      "......../......../......../...12...-...21.../......../......../........",
      "......../......../......../...13.../...21.../......../......../........",
      "......../......../......../...1x.../...21.../......../......../........",
  };
  for (const char* text : refused)
    EXPECT_FALSE(ParseBoard(text, 2, 1).has_value()) << text;
  EXPECT_FALSE(ParseBoard(rows, 4, 5).has_value());
  EXPECT_FALSE(ParseBoard(rows, 5, 1).has_value());
}

TEST(EngineRules, StartLayoutsMatchTheBoardTexts) {
  EXPECT_EQ(FormatBoard(StartPosition(2)),
            "......../......../......../...12.../...21.../......../......../........");
  EXPECT_EQ(FormatBoard(StartPosition(3)),
            "......../......../......../..312.../...213../......../......../........");
  EXPECT_EQ(FormatBoard(StartPosition(4)),
            "......../......../...4..../..312.../...213../....4.../......../........");
}

// Two players: the published Reversi figures. Three and four players: counted
// here, by the same rule. Depth 9 of two players holds the first passes and ends.
TEST(EnginePerft, LeafCountsFromTheStart) {
  struct Case {
    int players;
    std::vector<std::uint64_t> leaves;  // depth 1, 2, ...
  };
  const Case cases[] = {
      {2, {4, 12, 56, 244, 1396, 8200, 55092, 390216, 3005288}},
      {3, {6, 28, 96, 584, 3252, 19964, 143584, 1040002}},
      {4, {8, 52, 236, 1194, 8282, 49218, 353870}},
  };
  for (const Case& test : cases) {
    // Depths start at 1 but the list at 0, hence the minus one. With two players, 4 first moves
    // with 3 replies each give the 12 at depth 2.
    for (std::size_t depth = 1; depth <= test.leaves.size(); ++depth) {
      EXPECT_EQ(Perft(StartPosition(test.players), static_cast<int>(depth)), test.leaves[depth - 1])
          << test.players << " players, depth " << depth;
    }
  }
}

}  // namespace
}  // namespace truv::engine
