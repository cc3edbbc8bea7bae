#pragma once

namespace truv {

class Display;
struct Game;

// The player table drawn with the screen's operations.
void DrawAllCounters(Display& display, const Game& game);
void ShowTurnMarker(Display& display, const Game& game);   // CurrentPlayer's, in its colour
void ClearTurnMarker(Display& display, const Game& game);  // CurrentPlayer's, black

}  // namespace truv
