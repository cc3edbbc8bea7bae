/*
 * Checks the functions that read a received game text. SplitGameLines cuts the text at its colons,
 * FindSections locates the sections, and the readers for players, board, last move and turn letter
 * take both results, so these two steps come first. The helpers build a three-player text with
 * some odd values in it.
 */
#include "mail/received_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace truv {
namespace {

// Lines joined at ":" as a game text; cells "0" for empty.
std::string TextOf(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i)
    text += (i ? ":" : "") + lines[i];
  return text;
}

std::vector<std::string> Cells(std::string row_major) {
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < row_major.size(); ++i)
    cells.emplace_back(i == 0 ? "GAME=" + row_major.substr(0, 1) : row_major.substr(i, 1));
  return cells;
}

std::vector<std::string> ThreePlayerText() {
  std::vector<std::string> lines = {"LINE 1", "LINE 2", "14-05-95", "14.05.33.8", "7",      "P",
                                    "MESS=1", "ANN",    "ALL",      "HELLO",      "PLAY=3", "ANN",
                                    "Y",      "BOB",    "N",        "CAT",        "X"};
  // The string has 64 cells, row by row: 1 + 26 + 2 + 6 + 2 + 25 + 1 + 1. Index 27 is 3 x 8 + 3,
  // so the 1 stands at row 4, column 4, and the x at index 36 at row 5, column 5.
  const std::string board = "3" + std::string(26, '0') + "12" + std::string(6, '0') + "2x" +
                            std::string(25, '0') + "5" + "4";
  for (const std::string& cell : Cells(board))
    lines.push_back(cell);
  lines.push_back("LASTMOVE=030504059912");
  lines.push_back("STOP");
  return lines;
}

TEST(ReceivedGame, ReadsPlayersBoardLastMoveAndTurnLetter) {
  const std::vector<std::string> lines = SplitGameLines(TextOf(ThreePlayerText()));
  const GameTextSections sections = FindSections(lines);

  const std::vector<ReceivedPlayer> players = ReadPlayers(lines, sections);
  ASSERT_EQ(players.size(), 3u);
  EXPECT_EQ(players[0].name, "ANN");
  EXPECT_EQ(players[0].entered_flag, 'Y');
  EXPECT_EQ(players[1].entered_flag, 'N');
  EXPECT_EQ(players[2].entered_flag, 'N') << "anything but Y reads as N";

  const ReceivedBoard received = ReadBoard(lines, sections);
  EXPECT_EQ(received.counter_count, 6) << "the stray cell x is not a counter";
  EXPECT_EQ(received.board.At(1, 1), '3') << "the first cell stands on the GAME= line";
  EXPECT_EQ(received.board.At(4, 4), '1');
  EXPECT_EQ(received.board.At(5, 5), ' ');
  EXPECT_EQ(received.board.At(8, 7), '5');
  EXPECT_EQ(received.board.At(8, 8), '4');

  // The pair 99, 12 comes through as written: the reader does not limit positions to the board.
  EXPECT_EQ(ReadLastMove(lines, sections), (std::vector<MovePosition>{{3, 5}, {4, 5}, {99, 12}}));
  EXPECT_EQ(ReadTurnLetter(lines, sections), "P");
}

// The sixth line is F, where a turn letter would stand, but without a MESS= section it is not
// taken as one.
TEST(ReceivedGame, ATextWithoutSectionsCarriesNothing) {
  const std::vector<std::string> lines = SplitGameLines("A:B:C:D:E:F:G");
  const GameTextSections sections = FindSections(lines);
  EXPECT_TRUE(ReadPlayers(lines, sections).empty());
  EXPECT_EQ(ReadBoard(lines, sections).counter_count, 0);
  EXPECT_EQ(ReadBoard(lines, sections).board, Board{});
  EXPECT_TRUE(ReadLastMove(lines, sections).empty());
  EXPECT_EQ(ReadTurnLetter(lines, sections), "");
}

// The text announces and lists five players; the fifth, E, is dropped.
TEST(ReceivedGame, TakesAtMostFourPlayers) {
  const std::vector<std::string> lines =
      SplitGameLines("1:2:3:4:5:P:MESS=0:PLAY=5:A:Y:B:Y:C:Y:D:Y:E:Y:GAME=0:LASTMOVE=:STOP");
  const std::vector<ReceivedPlayer> players = ReadPlayers(lines, FindSections(lines));
  ASSERT_EQ(players.size(), 4u);
  EXPECT_EQ(players[3].name, "D");
}

}  // namespace
}  // namespace truv
