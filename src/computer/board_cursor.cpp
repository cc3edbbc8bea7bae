/*
 * Reads the display back instead of asking the game's state: the midpoints of all four sides of
 * the cursor's cell must show the frame colour, so a notice that covers even one of them makes the
 * answer false.
 */
#include "computer/board_cursor.h"

#include "app/run.h"
#include "game/cell_frames.h"
#include "screen/geometry.h"

namespace truv {

bool BoardCursorShown(const Run& run) {
  const Game& game = run.game;
  const Display& display = run.platform.display;
  const int left = CellLeft(game.CursorCol);
  const int right = CellRight(game.CursorCol);
  const int top = CellTop(game.CursorRow);
  const int bottom = CellBottom(game.CursorRow);
  const int middle_x = (left + right) / 2;
  const int middle_y = (top + bottom) / 2;
  return display.PixelAt(middle_x, top) == kCursorFrameColour &&
         display.PixelAt(middle_x, bottom) == kCursorFrameColour &&
         display.PixelAt(left, middle_y) == kCursorFrameColour &&
         display.PixelAt(right, middle_y) == kCursorFrameColour;
}

}  // namespace truv
