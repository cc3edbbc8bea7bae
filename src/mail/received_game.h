#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mail/game_text.h"
#include "rules/board.h"

namespace truv {

// What a received game text carries, read from its lines alone: nothing is drawn.

struct ReceivedPlayer {
  std::string_view name;  // the name line as it stands, a view of the lines
  char entered_flag = 'N';
};
// Slots 1 to the player count, at most four; none without a player section.
std::vector<ReceivedPlayer> ReadPlayers(GameLines lines, const GameTextSections& sections);

struct ReceivedBoard {
  Board board;  // blank, or "1" to "5" where a cell line holds one of them
  int counter_count = 0;
};
ReceivedBoard ReadBoard(GameLines lines, const GameTextSections& sections);

// The squares of the last move as the text gives them, on the board or not.
std::vector<MovePosition> ReadLastMove(GameLines lines, const GameTextSections& sections);

// The line before "MESS=": empty without a message section.
std::string_view ReadTurnLetter(GameLines lines, const GameTextSections& sections);

}  // namespace truv
