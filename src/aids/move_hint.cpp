/*
 * Lets the engine choose a move for the current position, frames its square and remembers it, so
 * that the same frame can be erased at the next key. The engine's table is kept from one hint to
 * the next.
 */
#include "aids/move_hint.h"

#include "app/run.h"
#include "computer/game_position.h"
#include "engine/levels.h"
#include "game/cell_frames.h"
#include "screen/drawing.h"

namespace truv {

void MoveHint::Show(Run& run, std::uint64_t seed) {
  if (!table_)
    table_ = std::make_unique<engine::TranspositionTable>(engine::kTableSizeLog2);
  const engine::SearchOutcome choice =
      engine::ChooseMove(PositionOf(run.game), level_, seed, *table_);
  if (choice.square == engine::kPass)
    return;
  framed_ = Square{engine::ColOf(choice.square), engine::RowOf(choice.square)};
  DrawCellFrame(run.display(), framed_->row, framed_->col, kMarkedFrameColour);
}

void MoveHint::Remove(Run& run) {
  // Called for keys typed without a hint as well; then nothing may be drawn.
  if (!framed_)
    return;
  DrawCellFrame(run.display(), framed_->row, framed_->col, kErasedFrameColour);
  framed_.reset();
  DrawCellFrame(run.display(), run.game.CursorRow, run.game.CursorCol, kCursorFrameColour);
}

}  // namespace truv
