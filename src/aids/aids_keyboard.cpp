/*
 * Every poll of the game runs through here: counts and undo history are brought up to date first,
 * then one typed key is read and either spent on an aid or handed on. Before Watch is called, and
 * outside LocalMode, keys pass straight through.
 */
#include "aids/aids_keyboard.h"

#include "app/run.h"
#include "computer/board_cursor.h"
#include "game/sound.h"
#include "ui/text.h"

namespace truv {

AidsKeyboard::AidsKeyboard(Keyboard& typed, AidChoice aids, ComputerSeats computer)
    : typed_(typed), aids_(aids), computer_(computer), hint_(aids.level) {}

void AidsKeyboard::Watch(Run& run) {
  run_ = &run;
  seed_ = static_cast<std::uint64_t>(run.platform.clock.Now().SecondsSinceMidnight());
}

std::string AidsKeyboard::Poll() {
  if (run_ == nullptr || !run_->LocalMode())
    return typed_.Poll();
  const bool game_over = run_->game.GameState != GameState::kRunning;
  if (aids_.counts && (game_over || BoardCursorShown(*run_)))
    counts_.Show(*run_);
  if (game_over)
    history_.Forget();
  else if (aids_.undo && PersonAtBoard())
    history_.NoteTurnStart(*run_);
  // The turn is noted before this read, so a U typed at the first wait of a turn finds that turn
  // already on top of the history.
  const std::string key = typed_.Poll();
  if (key.empty())
    return key;
  // The old frame goes before the key is followed, so a second H erases it and frames the move
  // anew.
  hint_.Remove(*run_);
  return PersonAtBoard() ? FollowAidKey(key) : key;
}

bool AidsKeyboard::PersonAtBoard() const {
  return run_->game.GameState == GameState::kRunning &&
         !computer_.Plays(run_->game.CurrentPlayer) && BoardCursorShown(*run_);
}

// An aid's key is the aid's alone; any other key goes on to the game.
std::string AidsKeyboard::FollowAidKey(const std::string& key) {
  const std::string upper = UpperCase(key);
  if (aids_.hint && upper == "H") {
    hint_.Show(*run_, seed_);
    return {};
  }
  if (aids_.undo && upper == "U") {
    if (!history_.Undo(*run_))
      PlayCue(run_->platform.speaker, SoundIsOn(*run_), Cue::kReject);
    return {};
  }
  return key;
}

}  // namespace truv
