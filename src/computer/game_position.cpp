/*
 * Rebuilds the game's board as engine bitboards, turning players 1 to 4 into seats 0 to 3.
 */
#include "computer/game_position.h"

#include "game/board.h"
#include "game/game_state.h"

namespace truv {

engine::Position PositionOf(const Game& game) {
  engine::Position position;
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      const int value = CellValue(CellAt(game, row, col));
      const engine::Bits bit = engine::BitOf(engine::SquareOf(row, col));
      // Value 5 is a mark and belongs to no seat; a counter of player 3 goes to counters[2]. Zero
      // sets no bit, which leaves the square empty.
      if (value == 5)
        position.marks |= bit;
      else if (value >= 1)
        position.counters[value - 1] |= bit;
    }
  }
  for (int player = 1; player <= engine::kMaxPlayers; ++player) {
    if (game.TakingPart[player] == 1)
      position.taking_part |= 1U << (player - 1);
  }
  position.to_move = game.CurrentPlayer - 1;
  return position;
}

}  // namespace truv
