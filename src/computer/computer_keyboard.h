#pragma once

#include <deque>
#include <functional>
#include <string>

#include "computer/computer_seats.h"
#include "engine/transposition.h"
#include "platform/keyboard.h"

namespace truv {

struct Run;

// The pause before each of the computer's keys where a person watches it play:
// its cursor travels at a pace a person can follow.
constexpr int kComputerKeyPauseMs = 110;

// The computer at the table: a keyboard that types for the players it plays,
// into the game's own questions and board cursor, and hands every other key
// over to the person's keyboard. It types its name into its name field, and at
// its turn moves the cursor to its square and presses Enter, or asks to pass
// (Esc, then P) when it has no move. Each of its keys comes only after a poll
// that found nothing, as a person types; `pause_between_keys` runs before each
// one (the window shows the cursor travel, the headless game does not wait).
// For a mail turn it plays the local player and answers every other question
// as one who writes no message: Enter, else N.
class ComputerKeyboard final : public Keyboard {
 public:
  ComputerKeyboard(Keyboard& person, ComputerSeats seats, std::function<void()> pause_between_keys);
  // The run whose game it watches; its clock seeds the computer's choices.
  void Watch(const Run& run);
  std::string Poll() override;

 private:
  bool PlanKeys();
  bool PlanMailKeys();
  int PlayerBeingNamed() const;
  void PlanTurn();
  std::string TypePlanned();

  Keyboard& person_;
  ComputerSeats seats_;
  std::function<void()> pause_between_keys_;
  const Run* run_ = nullptr;
  std::uint64_t seed_ = 0;
  engine::TranspositionTable table_;
  std::deque<std::string> planned_;
  bool polled_empty_ = false;
  int passing_player_ = 0;  // asked to pass and waits to see the answer
  int mail_answers_ = 0;
};

}  // namespace truv
