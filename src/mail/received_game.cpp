#include "mail/received_game.h"

#include <algorithm>

namespace truv {

std::vector<ReceivedPlayer> ReadPlayers(GameLines lines, const GameTextSections& sections) {
  std::vector<ReceivedPlayer> players;
  if (sections.player_line == 0)
    return players;
  const int count = static_cast<int>(std::min<std::int64_t>(sections.player_count, 4));
  for (int k = 1; k <= count; ++k) {
    const int name_line =
        static_cast<int>(FirstLineOfBlock(sections.player_line, kPlayerBlockLines, k));
    players.push_back({LineOf(lines, name_line), LineOf(lines, name_line + 1) == "Y" ? 'Y' : 'N'});
  }
  return players;
}

ReceivedBoard ReadBoard(GameLines lines, const GameTextSections& sections) {
  ReceivedBoard received;
  if (sections.board_line == 0)
    return received;
  for (int index = 0; index < kSquareCount; ++index) {
    std::string_view cell = LineOf(lines, sections.board_line + index);
    // Needs a non-empty line, since the last character is taken as the cell.
    if (index == 0)
      cell = cell.substr(cell.size() - 1);  // "GAME=" and the first cell
    if (cell.size() != 1 || cell[0] < '1' || cell[0] > '5')
      continue;
    // Index 10 is row 2, column 3 on a board eight squares wide.
    received.board.Set(index / kBoardSide + 1, index % kBoardSide + 1, cell[0]);
    ++received.counter_count;
  }
  return received;
}

std::vector<MovePosition> ReadLastMove(GameLines lines, const GameTextSections& sections) {
  if (sections.last_move_line == 0)
    return {};
  return ReadMovePositions(LineOf(lines, sections.last_move_line));
}

std::string_view ReadTurnLetter(GameLines lines, const GameTextSections& sections) {
  if (sections.message_line == 0)
    return {};
  return LineOf(lines, sections.message_line - 1);
}

}  // namespace truv
