#include "aids/undo_history.h"

#include <memory>

#include "app/run.h"

namespace truv {

namespace {

// Page 1 can only be written by copying page 0 onto it.
void RestorePages(Display& display, const PackedPage& shown, const PackedPage& saved) {
  const auto pixels = std::make_unique<Display::Page>();
  saved.UnpackInto(*pixels);
  display.PutPixels(0, 0, Display::kWidth, Display::kHeight, *pixels);
  display.CopyPage(0, 1);
  shown.UnpackInto(*pixels);
  display.PutPixels(0, 0, Display::kWidth, Display::kHeight, *pixels);
}

}  // namespace

// A turn is known by its board and its player: the board only stays the same
// from one turn to the next by a pass, and nobody passes all the way round.
void UndoHistory::NoteTurnStart(const Run& run) {
  const Game& game = run.game;
  if (!turns_.empty() && turns_.back().game.Board == game.Board &&
      turns_.back().game.CurrentPlayer == game.CurrentPlayer)
    return;
  const Display& display = run.platform.display;
  turns_.push_back(
      {game, run.LastAnswer, PackedPage(display.page(0)), PackedPage(display.page(1))});
}

bool UndoHistory::Undo(Run& run) {
  if (turns_.size() < 2)
    return false;
  turns_.pop_back();
  const TurnStart& back = turns_.back();
  run.game = back.game;
  run.LastAnswer = back.last_answer;
  RestorePages(run.display(), back.shown, back.saved);
  return true;
}

}  // namespace truv
