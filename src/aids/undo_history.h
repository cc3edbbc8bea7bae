#pragma once

#include <memory>
#include <string>
#include <vector>

#include "aids/page_difference.h"
#include "game/game_state.h"

namespace truv {

struct Run;

// The starts of the persons' turns of the game being played, so that a person
// can go back to the one before: the board, the players, the turn, both
// display pages and the last answer, exactly as they were. The computer's
// turns are not kept, so going back also takes back its replies.
class UndoHistory {
 public:
  // Keeps the game as it stands when a person's turn starts; called at every
  // wait of the board cursor, it keeps each turn once.
  void NoteTurnStart(const Run& run);
  // Back to the start of the person's turn before the current one; false when
  // there is none (the first turn of the game).
  bool Undo(Run& run);
  // The game is over: its turns cannot be taken back.
  void Forget();

 private:
  struct TurnStart {
    Game game;
    std::string last_answer;
    PageDifference shown;
    PageDifference saved;
  };
  void RestorePages(Display& display, const TurnStart& turn) const;

  // The shown page at the first turn kept: the pages of every turn are kept as
  // their differences from it.
  std::unique_ptr<Display::Page> base_;
  std::vector<TurnStart> turns_;
};

}  // namespace truv
