/*
 * Decides after a move whether one player alone is left, and builds the closing count with its
 * verdict. TestGameEnd changes the game state, while ShowResults only reads the board.
 */
#include "game/game_end.h"

#include <array>
#include <string>

#include "game/board.h"
#include "game/game_state.h"
#include "game/table_drawing.h"
#include "rules/game_end.h"
#include "ui/console.h"
#include "ui/prompt.h"
#include "ui/text.h"

namespace truv {

namespace {

constexpr int kResultColour = 14;

// A winner must be strictly ahead of each other player. Counts of 20, 20, 14 and 10 leave nobody
// ahead, since 20 <= 20 rules out both leaders, and the result is a joint win.
std::string Verdict(const Game& game, const CounterCounts& counts) {
  for (int player = 1; player <= 4; ++player) {
    bool ahead = true;
    for (int other = 1; other <= 4; ++other) {
      if (other != player && counts[player] <= counts[other])
        ahead = false;
    }
    if (ahead)
      return std::string(TrimRight(game.PlayerName[player])) + " won with most counters";
  }
  return "A joint win between players";
}

}  // namespace

void TestGameEnd(Display& display, Game& game) {
  // Must come before CurrentPlayer changes, because the marker to blank is found through it.
  ClearTurnMarker(display, game);
  const int winner = SoleRemainingPlayer(BoardOf(game));
  if (winner != 0) {
    game.GameState = GameState::kWon;
    // A win is never also taken for a full board.
    game.CounterCount = 0;
    game.CurrentPlayer = winner;
  }
  ShowTurnMarker(display, game);
}

void ShowResults(const Console& console, const Game& game) {
  const CounterCounts counts = CountCounters(BoardOf(game));
  std::string text = "Results : P1 = " + TwoDigits(counts[1]) + " P2 = " + TwoDigits(counts[2]) +
                     " P3 = " + TwoDigits(counts[3]) + " P4 = " + TwoDigits(counts[4]);
  // Eight blanks after the 41-character count line put the verdict on the second line.
  text += std::string(8, ' ');
  text += Verdict(game, counts);
  PromptKey(console, text, kResultColour);
}

}  // namespace truv
