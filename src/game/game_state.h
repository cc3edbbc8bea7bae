#pragma once

#include <array>
#include <string>
#include <vector>

#include "registry/registry_record.h"
#include "rules/board.h"

namespace truv {

// How far the game has come.
enum class GameState {
  kRunning = 0,
  kWon = 1,            // one player's counters alone are on the board; CurrentPlayer is that player
  kBoardClosed = 9,    // LocalMode: the board is full, or nobody can move
  kWinAnnounced = 90,  // MailMode: the mover has been shown the win
};

// The board, the players and the game variables of one run.
struct Game {
  // Row texts 1 to 8 (index 0 unused); character c - 1 of row r is cell (r, c).
  std::array<std::string, 9> Board{};
  // Players 1 to 4 (index 0 unused); PlayerColour entry 5 colours marked squares.
  std::array<std::string, 5> PlayerName{};
  std::array<int, 6> PlayerColour{};
  std::array<int, 5> TakingPart{};
  std::array<char, 5> EnteredFlag{};

  int CurrentPlayer = 0;
  truv::GameState GameState = truv::GameState::kRunning;
  int CounterCount = 0;
  int PassFlag = 0;
  int MoveRow = 0;
  int MoveCol = 0;
  int CursorRow = 1;
  int CursorCol = 1;
  int CaptureCount = 0;
  std::string TurnLetter;  // MailMode: "P", "M" or "R"

  std::vector<Square> FlipList;
  std::vector<Square> HintList;
};

}  // namespace truv
