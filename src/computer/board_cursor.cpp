#include "computer/board_cursor.h"

#include "app/run.h"
#include "screen/geometry.h"

namespace truv {

namespace {

constexpr Colour kCursorColour = 15;

}  // namespace

bool BoardCursorShown(const Run& run) {
  const Game& game = run.game;
  const Display& display = run.platform.display;
  const int left = CellLeft(game.CursorCol);
  const int right = CellRight(game.CursorCol);
  const int top = CellTop(game.CursorRow);
  const int bottom = CellBottom(game.CursorRow);
  const int middle_x = (left + right) / 2;
  const int middle_y = (top + bottom) / 2;
  return display.PixelAt(middle_x, top) == kCursorColour &&
         display.PixelAt(middle_x, bottom) == kCursorColour &&
         display.PixelAt(left, middle_y) == kCursorColour &&
         display.PixelAt(right, middle_y) == kCursorColour;
}

}  // namespace truv
