#pragma once

#include <string>
#include <vector>

#include "aids/packed_page.h"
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
  void Forget() { turns_.clear(); }

 private:
  struct TurnStart {
    Game game;
    std::string last_answer;
    PackedPage shown;
    PackedPage saved;
  };
  std::vector<TurnStart> turns_;
};

}  // namespace truv
