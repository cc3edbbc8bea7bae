#pragma once

#include <span>

#include "rules/board.h"

namespace truv {

class Display;

// The drawing operations that the screens share. All draw on page 0 and return at once.
void SaveScreen(Display& display);     // page 0 to page 1
void RestoreScreen(Display& display);  // page 1 to page 0
void DrawCounter(Display& display, int row, int col, int colour);
// A counter on every square holding "1" to "5", in the colour of that number.
void DrawCounters(Display& display, const Board& board, std::span<const int, 6> colours);
void DrawMoveMark(Display& display, int row, int col);
void DrawCellFrame(Display& display, int row, int col, int colour);
void DrawPromptBox(Display& display);
void DrawSpeechTail(Display& display, int slot);  // slots outside 1 to 4 draw nothing
// Fills the turn marker of slot 1 to 4 (others draw nothing); colour 0 clears it.
void FillTurnMarker(Display& display, int slot, int colour);

}  // namespace truv
