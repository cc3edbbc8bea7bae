#include "aids/undo_history.h"

#include <memory>

#include "app/run.h"

namespace truv {

// A turn is known by its board and its player: the board only stays the same
// from one turn to the next by a pass, and nobody passes all the way round.
void UndoHistory::NoteTurnStart(const Run& run) {
  const Game& game = run.game;
  if (!turns_.empty() && turns_.back().game.Board == game.Board &&
      turns_.back().game.CurrentPlayer == game.CurrentPlayer)
    return;
  const Display& display = run.platform.display;
  if (!base_)
    base_ = std::make_unique<Display::Page>(display.page(0));
  turns_.push_back({game, run.LastAnswer, PageDifference(display.page(0), *base_),
                    PageDifference(display.page(1), *base_)});
}

bool UndoHistory::Undo(Run& run) {
  if (turns_.size() < 2)
    return false;
  turns_.pop_back();
  const TurnStart& back = turns_.back();
  run.game = back.game;
  run.LastAnswer = back.last_answer;
  RestorePages(run.display(), back);
  return true;
}

void UndoHistory::Forget() {
  turns_.clear();
  base_.reset();
}

// Page 1 can only be written by copying page 0 onto it.
void UndoHistory::RestorePages(Display& display, const TurnStart& turn) const {
  auto pixels = std::make_unique<Display::Page>(*base_);
  turn.saved.ApplyTo(*pixels);
  display.PutPixels(0, 0, Display::kWidth, Display::kHeight, *pixels);
  display.CopyPage(0, 1);
  *pixels = *base_;
  turn.shown.ApplyTo(*pixels);
  display.PutPixels(0, 0, Display::kWidth, Display::kHeight, *pixels);
}

}  // namespace truv
