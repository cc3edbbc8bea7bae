#pragma once

#include <string_view>

namespace truv {

struct Run;

// The board cursor: sets MoveRow, MoveCol and PassFlag.
void SelectCell(Run& run);
// The cursor until a square that captures is chosen and the counter placed there
// (true), or until an accepted pass (false). An occupied square gets the notice.
bool MoveOrPass(Run& run, std::string_view occupied_notice);
// One LocalMode game; returns with GameState kWon or kBoardClosed.
void PlayLocalGame(Run& run);

}  // namespace truv
