#pragma once

// Plans whole LocalMode games with the game's own rules and writes them down as
// key scripts: the keys a careful player would type to make the same moves.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/run.h"
#include "game/board.h"
#include "game/game_end.h"
#include "game/rules.h"
#include "platform/headless/headless_machine.h"
#include "screen/geometry.h"

namespace truv::test {

// How a player picks among the legal squares (distinct, in reading order).
enum class Style {
  kFirst,   // the first legal square
  kLast,    // the last legal square
  kGreedy,  // the square that captures most, the first of equals
  kTimid,   // the square that captures least, the first of equals
  kRandom,  // a square drawn from the planner's own number sequence
};

enum class Ending { kWin, kFullBoard, kBlocked };

struct PlannedGame {
  std::string script;  // from the player-count answer to the last move
  Ending ending = Ending::kFullBoard;
  int winner = 0;  // the winner's number after a wipe-out
  int moves = 0;
  int passes = 0;
  int counter_count = 0;            // squares occupied at the end
  std::array<int, 5> counts{};      // counters of players 1 to 4 at the end
  std::array<std::string, 8> rows;  // the final board

  // The keys after the last move: the results wait for a key after a full or
  // blocked board, then the another-go answer.
  std::string Closing(char answer) const {
    return std::string(ending == Ending::kWin ? " " : " Space ") + answer;
  }
};

class GamePlanner {
 public:
  explicit GamePlanner(std::uint32_t seed = 1)
      : board_(std::make_unique<ShadowRun>()),
        trial_(std::make_unique<ShadowRun>()),
        random_state_(seed) {}

  PlannedGame Plan(const std::vector<std::string>& names, const std::array<Style, 5>& styles) {
    const int players = static_cast<int>(names.size());
    if (players < 2 || players > 4)
      throw std::invalid_argument("2 to 4 players");
    Game& game = board_->run.game;
    ApplyPlayerDefaults(game);
    SetStartLayout(game, players);
    game.CurrentPlayer = 1;
    game.CursorRow = 1;
    game.CursorCol = 1;

    PlannedGame plan;
    plan.script = players == 2 ? "Enter" : std::to_string(players);
    for (const std::string& name : names)
      plan.script += " \"" + name + "\" Enter";

    int passes_in_a_row = 0;
    for (;;) {
      if (ScanLegalMoves(board_->run) == 1) {
        plan.script += " Esc P";
        ++plan.passes;
        if (++passes_in_a_row > players)
          throw std::logic_error("nobody can move");
      } else {
        passes_in_a_row = 0;
        const Square target = Choose(styles[game.CurrentPlayer]);
        WalkCursorTo(target, &plan.script);
        plan.script += " Enter";
        ++plan.moves;
        if (MakeMove(target))
          break;
      }
      NextPlayer();
    }
    plan.winner = game.GameState == GameState::kWon ? game.CurrentPlayer : 0;
    for (int row = 1; row <= 8; ++row) {
      plan.rows[row - 1].clear();
      for (int col = 1; col <= 8; ++col) {
        const char cell = CellAt(game, row, col);
        plan.rows[row - 1] += cell;
        if (cell >= '1' && cell <= '4')
          ++plan.counts[cell - '0'];
        if (cell != ' ')
          ++plan.counter_count;
      }
    }
    plan.ending = game.GameState == GameState::kWon ? Ending::kWin
                  : plan.counter_count == 64        ? Ending::kFullBoard
                                                    : Ending::kBlocked;
    return plan;
  }

 private:
  // A run of its own to play the planned moves on, never shown to anyone.
  struct ShadowRun {
    ShadowRun()
        : machine({.drive_dir = std::filesystem::temp_directory_path(), .fixed_time = DateTime{}}),
          run(machine.platform, "") {
      // Closed rings keep the turn-marker fills small.
      for (int player = 1; player <= 4; ++player) {
        const Point seed = kPlayerSlots[player].turn_marker_seed;
        machine.display.Box(seed.x - 2, seed.y - 2, seed.x + 2, seed.y + 2, 15);
      }
    }
    HeadlessMachine machine;
    Run run;
  };

  std::vector<Square> LegalSquares() const {
    std::vector<Square> squares;
    for (const Square& hint : board_->run.game.HintList) {
      if (squares.empty() || !(squares.back() == hint))
        squares.push_back(hint);
    }
    return squares;
  }

  int CapturesAt(const Square& square) {
    trial_->run.game = board_->run.game;
    trial_->run.game.MoveRow = square.row;
    trial_->run.game.MoveCol = square.col;
    TestMove(trial_->run);
    return trial_->run.game.CaptureCount;
  }

  Square Choose(Style style) {
    const std::vector<Square> legal = LegalSquares();
    switch (style) {
      case Style::kFirst:
        return legal.front();
      case Style::kLast:
        return legal.back();
      case Style::kRandom:
        random_state_ = random_state_ * 1103515245u + 12345u;
        return legal[(random_state_ >> 16) % legal.size()];
      case Style::kGreedy:
      case Style::kTimid: {
        Square best = legal.front();
        int best_captures = CapturesAt(best);
        for (const Square& square : legal) {
          const int captures = CapturesAt(square);
          const bool better =
              style == Style::kGreedy ? captures > best_captures : captures < best_captures;
          if (better) {
            best = square;
            best_captures = captures;
          }
        }
        return best;
      }
    }
    return legal.front();
  }

  void WalkCursorTo(const Square& target, std::string* script) {
    Game& game = board_->run.game;
    for (; game.CursorRow < target.row; ++game.CursorRow)
      *script += " Down";
    for (; game.CursorRow > target.row; --game.CursorRow)
      *script += " Up";
    for (; game.CursorCol < target.col; ++game.CursorCol)
      *script += " Right";
    for (; game.CursorCol > target.col; --game.CursorCol)
      *script += " Left";
  }

  // True when the move ended the game.
  bool MakeMove(const Square& target) {
    Game& game = board_->run.game;
    game.MoveRow = target.row;
    game.MoveCol = target.col;
    TestMove(board_->run);
    if (game.CaptureCount == 0)
      throw std::logic_error("a listed square captured nothing");
    SetCell(game, target.row, target.col, static_cast<char>('0' + game.CurrentPlayer));
    ++game.CounterCount;
    TestGameEnd(board_->run.display(), board_->run.game);
    return game.GameState == GameState::kWon || game.CounterCount == 64 || NobodyCanMove();
  }

  // Every player still on the board would have a pass accepted.
  bool NobodyCanMove() {
    for (int player = 1; player <= 4; ++player) {
      if (!PlayerHasCounters(board_->run.game, player))
        continue;
      trial_->run.game = board_->run.game;
      trial_->run.game.CurrentPlayer = player;
      if (ScanLegalMoves(trial_->run) == 0)
        return false;
    }
    return true;
  }

  void NextPlayer() {
    Game& game = board_->run.game;
    for (int step = 0; step < 4; ++step) {
      game.CurrentPlayer = game.CurrentPlayer % 4 + 1;
      if (PlayerHasCounters(game, game.CurrentPlayer))
        return;
    }
  }

  std::unique_ptr<ShadowRun> board_;
  std::unique_ptr<ShadowRun> trial_;
  std::uint32_t random_state_;
};

}  // namespace truv::test
