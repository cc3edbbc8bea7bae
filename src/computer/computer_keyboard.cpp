#include "computer/computer_keyboard.h"

#include "app/run.h"
#include "computer/board_cursor.h"
#include "computer/game_position.h"
#include "engine/levels.h"
#include "ui/text.h"

namespace truv {

namespace {

// KeyTable entries of the four arrows.
constexpr int kLeftEntry = 1, kRightEntry = 2, kUpEntry = 3, kDownEntry = 4;
// A question that takes neither key would be asked for ever: after so many
// answers the person's keyboard has the last word.
constexpr int kMostMailAnswers = 64;

std::string Extended(char scan_code) {
  return std::string(1, '\0') + scan_code;
}

}  // namespace

ComputerKeyboard::ComputerKeyboard(Keyboard& person, ComputerSeats seats,
                                   std::function<void()> pause_between_keys)
    : person_(person),
      seats_(seats),
      pause_between_keys_(std::move(pause_between_keys)),
      table_(engine::kTableSizeLog2) {}

void ComputerKeyboard::Watch(const Run& run) {
  run_ = &run;
  seed_ = static_cast<std::uint64_t>(run.platform.clock.Now().SecondsSinceMidnight());
}

std::string ComputerKeyboard::Poll() {
  if (planned_.empty() && !PlanKeys())
    return person_.Poll();
  return TypePlanned();
}

std::string ComputerKeyboard::TypePlanned() {
  if (!polled_empty_) {
    polled_empty_ = true;
    return {};
  }
  polled_empty_ = false;
  pause_between_keys_();
  std::string key = planned_.front();
  planned_.pop_front();
  return key;
}

// Decides whether this poll is one the computer answers, and what it types.
bool ComputerKeyboard::PlanKeys() {
  if (run_ == nullptr)
    return false;
  if (!run_->LocalMode())
    return seats_.mail_turn && PlanMailKeys();
  const Game& game = run_->game;
  if (const int player = PlayerBeingNamed(); seats_.Plays(player)) {
    for (const char c : seats_.NameFor(player))
      planned_.push_back(std::string(1, c));
    planned_.push_back(std::string(1, kEnter));
    return true;
  }
  if (game.GameState != GameState::kRunning || !seats_.Plays(game.CurrentPlayer)) {
    passing_player_ = 0;
    return false;
  }
  if (BoardCursorShown(*run_)) {
    passing_player_ = 0;
    PlanTurn();
    return true;
  }
  if (passing_player_ == game.CurrentPlayer) {
    // The pass was refused with the hints shown: any key goes on to the move.
    planned_.push_back(" ");
    return true;
  }
  return false;
}

bool ComputerKeyboard::PlanMailKeys() {
  const Game& game = run_->game;
  if (game.TurnLetter == "P" && game.GameState == GameState::kRunning && BoardCursorShown(*run_)) {
    PlanTurn();
    return true;
  }
  if (mail_answers_ >= kMostMailAnswers)
    return false;
  // Enter goes on at "Press <ENTER>" and every notice; a y/n question waits for the N.
  planned_.push_back(mail_answers_ % 2 == 0 ? std::string(1, kEnter) : "N");
  ++mail_answers_;
  return true;
}

// The name fields are asked in player order once the count is known; the
// first blank name among them is the one being asked.
int ComputerKeyboard::PlayerBeingNamed() const {
  const Game& game = run_->game;
  for (int player = 1; player <= run_->PlayerCount; ++player) {
    if (IsBlank(game.PlayerName[player]))
      return player;
  }
  return 0;
}

void ComputerKeyboard::PlanTurn() {
  const Game& game = run_->game;
  // The last move stays in view while the computer thinks.
  pause_between_keys_();
  const engine::SearchOutcome choice =
      engine::ChooseMove(PositionOf(game), seats_.level, seed_, table_);
  if (choice.square == engine::kPass) {
    planned_.push_back(std::string(1, kEsc));
    planned_.push_back("P");
    passing_player_ = game.CurrentPlayer;
    return;
  }
  const auto& keys = run_->KeyTable;
  const int row = engine::RowOf(choice.square);
  const int col = engine::ColOf(choice.square);
  for (int r = game.CursorRow; r < row; ++r)
    planned_.push_back(Extended(keys[kDownEntry]));
  for (int r = game.CursorRow; r > row; --r)
    planned_.push_back(Extended(keys[kUpEntry]));
  for (int c = game.CursorCol; c < col; ++c)
    planned_.push_back(Extended(keys[kRightEntry]));
  for (int c = game.CursorCol; c > col; --c)
    planned_.push_back(Extended(keys[kLeftEntry]));
  planned_.push_back(std::string(1, kEnter));
}

}  // namespace truv
