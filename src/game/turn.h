#pragma once

#include <string_view>

namespace truv {

struct Table;

// The board cursor: sets MoveRow, MoveCol and PassFlag.
void SelectCell(Table& table);
// The cursor until a square that captures is chosen and the counter placed there
// (true), or until an accepted pass (false). An occupied square gets the notice.
bool MoveOrPass(Table& table, std::string_view occupied_notice);
// One LocalMode game; returns with GameState kWon or kBoardClosed.
void PlayLocalGame(Table& table);

}  // namespace truv
