#pragma once

#include <cstdint>
#include <string>

#include "aids/aid_options.h"
#include "aids/count_display.h"
#include "aids/move_hint.h"
#include "aids/undo_history.h"
#include "computer/computer_seats.h"
#include "platform/keyboard.h"

namespace truv {

struct Run;

// The player aids at the table: a keyboard between the game and the keys
// typed, so that the game's own turn loop plays on unchanged. While the board
// cursor waits for a person, H frames the computer's move (the next key
// removes the frame) and U takes back the last move (the game goes back to
// the start of that person's turn, and a refused undo sounds the game's
// rejection); the game never reads either key at the board. The counts are
// kept up to date at every wait of the cursor and at the end of a game.
class AidsKeyboard final : public Keyboard {
 public:
  // `computer` names the seats the computer plays: their turns are neither
  // hinted nor kept for undoing.
  AidsKeyboard(Keyboard& typed, AidChoice aids, ComputerSeats computer);
  // The run whose game it helps with; its clock seeds the hints.
  void Watch(Run& run);
  std::string Poll() override;

 private:
  bool PersonAtBoard() const;
  std::string FollowAidKey(const std::string& key);

  Keyboard& typed_;
  AidChoice aids_;
  ComputerSeats computer_;
  Run* run_ = nullptr;
  std::uint64_t seed_ = 0;
  MoveHint hint_;
  UndoHistory history_;
  CountDisplay counts_;
};

}  // namespace truv
