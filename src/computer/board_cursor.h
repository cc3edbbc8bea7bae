#pragma once

namespace truv {

struct Run;

// Whether the board cursor's white frame is up: the game waits at the board
// for the player to move, and no question or notice covers it.
bool BoardCursorShown(const Run& run);

}  // namespace truv
