#include "game/game_end.h"

#include <array>
#include <string>

#include "app/run.h"
#include "game/board.h"
#include "screen/drawing.h"
#include "ui/prompt.h"
#include "ui/text.h"

namespace truv {

namespace {

constexpr int kResultColour = 14;

bool IsPlayerCounter(char cell) {
  return cell >= '1' && cell <= '4';
}

// Counters of players 1 to 4 (index 0 unused); empty and marked squares count for nobody.
std::array<int, 5> CountCounters(const Game& game) {
  std::array<int, 5> counts{};
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      const char cell = CellAt(game, row, col);
      if (IsPlayerCounter(cell))
        ++counts[cell - '0'];
    }
  }
  return counts;
}

std::string Verdict(const Game& game, const std::array<int, 5>& counts) {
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

void TestGameEnd(Run& run) {
  Game& game = run.game;
  ClearTurnMarker(run);
  std::string players_on_board;
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      const char cell = CellAt(game, row, col);
      if (IsPlayerCounter(cell) && players_on_board.find(cell) == std::string::npos) {
        players_on_board += cell;
      }
    }
  }
  if (players_on_board.size() == 1) {
    game.GameState = 1;
    // A win is never also taken for a full board.
    game.CounterCount = 0;
    game.CurrentPlayer = players_on_board[0] - '0';
  }
  ShowTurnMarker(run);
}

void ShowResults(Run& run) {
  const std::array<int, 5> counts = CountCounters(run.game);
  std::string text = "Results : P1 = " + TwoDigits(counts[1]) + " P2 = " + TwoDigits(counts[2]) +
                     " P3 = " + TwoDigits(counts[3]) + " P4 = " + TwoDigits(counts[4]);
  // Eight blanks after the 41-character count line put the verdict on the second line.
  text += std::string(8, ' ');
  text += Verdict(run.game, counts);
  PromptKey(run, text, kResultColour);
}

}  // namespace truv
