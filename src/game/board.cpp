#include "game/board.h"

#include <string>

#include "game/game_state.h"

namespace truv {

int CellValue(char cell) {
  return cell >= '1' && cell <= '5' ? cell - '0' : 0;
}

char CellAt(const Game& game, int row, int col) {
  if (row < 1 || row > 8 || col < 1 || col > 8)
    return ' ';
  const std::string& text = game.Board[row];
  return static_cast<std::size_t>(col) <= text.size() ? text[col - 1] : ' ';
}

void SetCell(Game& game, int row, int col, char cell) {
  if (row < 1 || row > 8 || col < 1 || col > 8)
    return;
  std::string& text = game.Board[row];
  if (text.size() < 8)
    text.resize(8, ' ');
  text[col - 1] = cell;
}

bool PlayerHasCounters(const Game& game, int player) {
  const char digit = static_cast<char>('0' + player);
  for (int row = 1; row <= 8; ++row) {
    if (game.Board[row].find(digit) != std::string::npos)
      return true;
  }
  return false;
}

void ApplyPlayerDefaults(Game& game) {
  constexpr int kColours[] = {0, 12, 14, 10, 11};
  for (int player = 1; player <= 4; ++player) {
    game.PlayerColour[player] = kColours[player];
    game.TakingPart[player] = 1;
    game.PlayerName[player] = std::string(kNameWidth, ' ');
    game.EnteredFlag[player] = 'N';
  }
  game.PlayerColour[5] = 5;
}

void ClearBoard(Game& game) {
  for (int row = 1; row <= 8; ++row)
    game.Board[row] = std::string(10, ' ');
}

void SetStartLayout(Game& game, int player_count) {
  const std::string blank(8, ' ');
  switch (player_count) {
    case 2:
      game.Board = {"", blank, blank, blank, "   12   ", "   21   ", blank, blank, blank};
      game.CounterCount = 4;
      break;
    case 3:
      game.Board = {"", blank, blank, blank, "  312   ", "   213  ", blank, blank, blank};
      game.CounterCount = 6;
      break;
    case 4:
      game.Board = {"", blank, blank, "   4    ", "  312   ", "   213  ", "    4   ", blank, blank};
      game.CounterCount = 8;
      break;
    default:
      break;
  }
}

}  // namespace truv
