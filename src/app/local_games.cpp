/*
 * Runs LocalMode as a loop of set-up, play and the question about another go. Set-up and that
 * question both leave their answer in LastAnswer, where the player count and the end of the loop
 * are read from. Between games the screen and the state of the game are put back before the answer
 * is looked at.
 */
#include "app/local_games.h"

#include <string>

#include "app/run.h"
#include "game/board.h"
#include "game/game_end.h"
#include "game/table_drawing.h"
#include "game/turn.h"
#include "screen/drawing.h"
#include "screen/pictures.h"
#include "ui/edit_field.h"
#include "ui/prompt.h"
#include "ui/text.h"

namespace truv {

namespace {

constexpr int kNameRow = 23;
constexpr int kLabelCol = 3;
constexpr int kNameCol = 20;

// "2", "3" or "4"; Enter stands for two players.
std::string AskPlayerCount(Run& run) {
  const char answer =
      PromptChoice(run.console(), "How many players? 2, 3 or 4 (Enter for 2)", "234\r");
  // Enter has to become a digit here, because SetUpLocalGame works out the count from the first
  // character: '3' - '0' is 3.
  return answer == kEnter ? "2" : std::string(1, answer);
}

// A name left blank is asked for again, however the field was left.
void AskName(Run& run, int player) {
  Game& game = run.game;
  const std::string label = "Player " + std::to_string(player) + "'s Name";
  run.display().Text(kNameRow, kLabelCol, static_cast<Colour>(game.PlayerColour[player]), label);
  do {
    EditField(run.console(), run.editor, kNameRow, kNameCol, kNameWidth, game.PlayerName[player],
              CaseMode::kUpper);
    game.PlayerName[player] = run.editor.EditBuffer;
  } while (IsBlank(game.PlayerName[player]));
}

// Shows how the game ended and returns the answer to the another-go question.
std::string AskAnotherGo(Run& run) {
  const Game& game = run.game;
  // A won game is announced with CurrentPlayer as the winner, so the turn must not have moved on
  // by now; after any other end the results are shown first.
  if (game.GameState == GameState::kWon) {
    return {PromptChoice(
        run.console(),
        "Game over, player " + std::to_string(game.CurrentPlayer) + " won.  Another go (y/n)",
        "YN")};
  }
  ShowResults(run.console(), run.game);
  return {PromptChoice(run.console(), "Game over, another go (y/n)", "YN")};
}

}  // namespace

void SetUpLocalGame(Run& run) {
  Game& game = run.game;
  run.LastAnswer = AskPlayerCount(run);
  const int player_count = run.LastAnswer[0] - '0';
  ApplyPlayerDefaults(game);
  SetStartLayout(game, player_count);
  DrawPromptBox(run.display());
  run.PlayerCount = player_count;
  for (int player = 1; player <= run.PlayerCount; ++player)
    AskName(run, player);
  // Page 1 still holds the board as the player-count question found it.
  RestoreScreen(run.display());
  // The restored page is older than the start layout, so the counters have to be drawn after it or
  // they would be wiped out.
  DrawAllCounters(run.display(), run.game);
}

void RunLocalGames(Run& run) {
  Game& game = run.game;
  for (;;) {
    SetUpLocalGame(run);
    PlayLocalGame(run);
    run.LastAnswer = AskAnotherGo(run);
    RestoreScreen(run.display());
    LoadBackground(run.display(), run.platform.drive, run.screen, run.CommandLine);
    // Reset before the answer is tested, so that the state is the same whether the loop goes round
    // again or returns.
    game.PassFlag = 0;
    game.CounterCount = 0;
    game.GameState = GameState::kRunning;
    // The question offers just Y and N, so anything but "N" means another game.
    if (run.LastAnswer == "N")
      return;
  }
}

}  // namespace truv
