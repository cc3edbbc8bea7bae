/*
 * Turns the row texts held in Game into a Board for the rules code and back, and sets up players
 * and starting counters. Rows and columns count from 1, so column c is character c - 1 of its row
 * text. CellAt and SetCell check the range themselves: outside it a read gives a blank and a write
 * does nothing.
 */
#include "game/board.h"

#include <string>

#include "game/game_state.h"
#include "rules/game_end.h"
#include "ui/text.h"

namespace truv {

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
  // Padding first makes the index below valid for any column; a longer text, such as the ten
  // blanks from ClearBoard, keeps its length.
  if (text.size() < 8)
    text.resize(8, ' ');
  text[col - 1] = cell;
}

bool PlayerHasCounters(const Game& game, int player) {
  return HasCounters(BoardOf(game), player);
}

Board BoardOf(const Game& game) {
  Board board;
  for (int row = 1; row <= kBoardSide; ++row)
    board.SetRow(row, game.Board[row]);
  return board;
}

void StoreBoard(Game& game, const Board& board) {
  for (int row = 1; row <= kBoardSide; ++row) {
    for (int col = 1; col <= kBoardSide; ++col)
      SetCell(game, row, col, board.At(row, col));
  }
}

int NextPlayer(const Game& game, int slot) {
  return NextMover(BoardOf(game), game.TakingPart, slot);
}

int SlotOfName(const Game& game, std::string_view name) {
  const std::string_view wanted = TrimRight(name);
  int found = 0;
  for (int slot = 1; slot <= kPlayerSlotCount; ++slot) {
    if (!wanted.empty() && TrimRight(game.PlayerName[slot]) == wanted)
      found = slot;
  }
  return found;
}

void ApplyPlayerDefaults(Game& game) {
  // Entry 0 is a filler so that the player number is the index.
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

// CounterCount has to equal the digits laid out, because PlaceCounter counts on from it and the
// full-board test compares it with kSquareCount. With two players, row 4 puts player 1 at (4, 4)
// and player 2 at (4, 5), and row 5 mirrors them, which makes 4.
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
