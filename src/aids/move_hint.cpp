#include "aids/move_hint.h"

#include "app/run.h"
#include "computer/game_position.h"
#include "engine/levels.h"
#include "screen/drawing.h"

namespace truv {

namespace {

constexpr int kHintColour = 10;
constexpr int kCursorColour = 15;
constexpr int kErase = 0;

}  // namespace

void MoveHint::Show(Run& run, std::uint64_t seed) {
  if (!table_)
    table_ = std::make_unique<engine::TranspositionTable>(engine::kTableSizeLog2);
  const engine::SearchOutcome choice =
      engine::ChooseMove(PositionOf(run.game), level_, seed, *table_);
  if (choice.square == engine::kPass)
    return;
  framed_ = Square{engine::ColOf(choice.square), engine::RowOf(choice.square)};
  DrawCellFrame(run.display(), framed_->row, framed_->col, kHintColour);
}

void MoveHint::Remove(Run& run) {
  if (!framed_)
    return;
  DrawCellFrame(run.display(), framed_->row, framed_->col, kErase);
  framed_.reset();
  DrawCellFrame(run.display(), run.game.CursorRow, run.game.CursorCol, kCursorColour);
}

}  // namespace truv
