#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/transposition.h"
#include "rules/board.h"

namespace truv {

struct Run;

// The hint: the computer's move for the player to move, framed in light green
// as the game frames the legal squares when it refuses a pass.
class MoveHint {
 public:
  explicit MoveHint(int level) : level_(level) {}
  // Frames the move that the computer would play at the hint's level; frames
  // nothing when the player has no move (and has to ask to pass).
  void Show(Run& run, std::uint64_t seed);
  // Erases a shown frame in black, as the game erases its hint frames, and
  // draws the cursor again, whose edges the black may have cut into.
  void Remove(Run& run);

 private:
  int level_;
  std::unique_ptr<engine::TranspositionTable> table_;  // made at the first hint
  std::optional<Square> framed_;
};

}  // namespace truv
