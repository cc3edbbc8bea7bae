#pragma once

namespace truv {

struct Run;

// The drawing operations that the screens share. All draw on page 0 and return at once.
void SaveScreen(Run& run);     // page 0 to page 1
void RestoreScreen(Run& run);  // page 1 to page 0
void DrawCounter(Run& run, int row, int col, int colour);
void DrawAllCounters(Run& run);
void DrawMoveMark(Run& run, int row, int col);
void DrawCellFrame(Run& run, int row, int col, int colour);
void DrawPromptBox(Run& run);
void DrawSpeechTail(Run& run, int slot);  // slots outside 1 to 4 draw nothing
void ShowTurnMarker(Run& run);            // fills CurrentPlayer's marker with its colour
void ClearTurnMarker(Run& run);           // fills it with black

}  // namespace truv
