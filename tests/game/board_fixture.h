#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/run.h"
#include "game/board.h"
#include "platform/keyboard.h"

namespace truv::test {

// Rows 1 to 8 of a board as text, one character per square.
using BoardRows = std::array<std::string_view, 8>;

inline void SetBoard(Game& game, const BoardRows& rows) {
  for (int row = 1; row <= 8; ++row)
    game.Board[row] = std::string(rows[row - 1]);
}

inline BoardRows EmptyRows() {
  return {"        ", "        ", "        ", "        ",
          "        ", "        ", "        ", "        "};
}

inline std::array<std::string, 8> BoardText(const Game& game) {
  std::array<std::string, 8> rows;
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col)
      rows[row - 1] += CellAt(game, row, col);
  }
  return rows;
}

inline std::array<std::string, 8> AsText(const BoardRows& rows) {
  std::array<std::string, 8> text;
  for (int i = 0; i < 8; ++i)
    text[i] = std::string(rows[i]);
  return text;
}

// A named player's game as a LocalMode set-up leaves it, on the given board.
inline void PrepareGame(Run& run, const BoardRows& rows, int mover) {
  ApplyPlayerDefaults(run.game);
  SetBoard(run.game, rows);
  run.game.CurrentPlayer = mover;
}

}  // namespace truv::test
