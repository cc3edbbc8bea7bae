#pragma once

namespace truv {

struct Run;

// The board cursor: sets MoveRow, MoveCol and PassFlag.
void SelectCell(Run& run);
// One LocalMode game; returns with GameState 1 (won) or 9 (board full).
void PlayLocalGame(Run& run);

}  // namespace truv
