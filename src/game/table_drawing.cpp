/*
 * Draws the counters and turn marker from the game's own state; both marker functions go by
 * CurrentPlayer, so clear the marker before changing it.
 */
#include "game/table_drawing.h"

#include "game/board.h"
#include "game/game_state.h"
#include "screen/drawing.h"

namespace truv {

void DrawAllCounters(Display& display, const Game& game) {
  DrawCounters(display, BoardOf(game), game.PlayerColour);
}

void ShowTurnMarker(Display& display, const Game& game) {
  const int player = game.CurrentPlayer;
  // Keeps the initial CurrentPlayer of 0 from drawing a marker.
  if (player >= 1 && player <= 4)
    FillTurnMarker(display, player, game.PlayerColour[player]);
}

void ClearTurnMarker(Display& display, const Game& game) {
  FillTurnMarker(display, game.CurrentPlayer, 0);
}

}  // namespace truv
