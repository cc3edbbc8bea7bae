#pragma once

namespace truv {

class Display;
struct Console;
struct Game;

// A board with one player's counters left is won by that player: GameState won,
// CurrentPlayer the winner. The turn marker is drawn again either way.
void TestGameEnd(Display& display, Game& game);
// The counters of each player and the verdict, in the prompt box.
void ShowResults(const Console& console, const Game& game);

}  // namespace truv
