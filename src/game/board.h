#pragma once

namespace truv {

struct Game;

// The numeric value of a cell character: 1 to 5 for "1" to "5", 0 for anything else.
int CellValue(char cell);
// Cell (row, col), rows and columns 1 to 8; " " where a row text is too short.
char CellAt(const Game& game, int row, int col);
void SetCell(Game& game, int row, int col, char cell);
// Whether the player's digit stands anywhere in the eight row texts.
bool PlayerHasCounters(const Game& game, int player);

// Colours 12, 14, 10, 11, TakingPart 1, blank names, EnteredFlag "N"; colour 5 for marks.
void ApplyPlayerDefaults(Game& game);
// Every row text ten blanks, as at start-up.
void ClearBoard(Game& game);
// The starting counters for 2, 3 or 4 players; any other count changes nothing.
void SetStartLayout(Game& game, int player_count);

}  // namespace truv
