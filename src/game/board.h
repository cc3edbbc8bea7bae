#pragma once

#include <string_view>

#include "rules/board.h"

namespace truv {

struct Game;

// Cell (row, col), rows and columns 1 to 8; " " where a row text is too short.
char CellAt(const Game& game, int row, int col);
void SetCell(Game& game, int row, int col, char cell);
// Whether the player's digit stands anywhere in the eight row texts.
bool PlayerHasCounters(const Game& game, int player);

// The row texts as a board, and back: storing writes every square, so every
// row text is at least eight characters long afterwards.
Board BoardOf(const Game& game);
void StoreBoard(Game& game, const Board& board);

// The slot that plays after `slot`: the next one taking part with counters left.
int NextPlayer(const Game& game, int slot);

// The highest slot holding the name (trailing blanks ignored), or 0; a blank name
// matches no slot.
int SlotOfName(const Game& game, std::string_view name);

// Colours 12, 14, 10, 11, TakingPart 1, blank names, EnteredFlag "N"; colour 5 for marks.
void ApplyPlayerDefaults(Game& game);
// Every row text ten blanks, as at start-up.
void ClearBoard(Game& game);
// The starting counters for 2, 3 or 4 players; any other count changes nothing.
void SetStartLayout(Game& game, int player_count);

}  // namespace truv
