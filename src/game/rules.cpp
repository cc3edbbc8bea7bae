#include "game/rules.h"

#include <array>

#include "app/run.h"
#include "game/board.h"
#include "game/sound.h"
#include "screen/drawing.h"
#include "ui/prompt.h"

namespace truv {

namespace {

struct Direction {
  int row_step;
  int col_step;
  // A straight line also rewrites the own counter that closes it (and lists it).
  bool turns_closing_counter;
};

// West, east, south, north, then the diagonals: this order fixes the order of
// FlipList and HintList.
constexpr std::array<Direction, 8> kDirections = {{
    {0, -1, true},
    {0, 1, true},
    {1, 0, true},
    {-1, 0, true},
    {-1, -1, false},
    {1, -1, false},
    {-1, 1, false},
    {1, 1, false},
}};

constexpr int kFrameColour = 10;
constexpr int kRejectCue = 3;

bool OnBoard(int row, int col) {
  return row >= 1 && row <= 8 && col >= 1 && col <= 8;
}

// How many counters of other players stand between (row, col) and the mover's
// next counter in the direction; 0 when the line meets an empty square or the edge first.
int WalkLine(const Game& game, int row, int col, const Direction& direction) {
  int count = 0;
  for (int r = row + direction.row_step, c = col + direction.col_step; OnBoard(r, c);
       r += direction.row_step, c += direction.col_step) {
    const int value = CellValue(CellAt(game, r, c));
    if (value == 0)
      return 0;
    if (value == game.CurrentPlayer)
      return count;
    ++count;
  }
  return 0;
}

void TurnSquare(Run& run, int row, int col) {
  Game& game = run.game;
  DrawCounter(run, row, col, game.PlayerColour[game.CurrentPlayer]);
  SetCell(game, row, col, static_cast<char>('0' + game.CurrentPlayer));
  game.FlipList.push_back({col, row});
}

void TurnLine(Run& run, const Direction& direction, int captured) {
  const int squares = direction.turns_closing_counter ? captured + 1 : captured;
  int row = run.game.MoveRow;
  int col = run.game.MoveCol;
  for (int i = 0; i < squares; ++i) {
    row += direction.row_step;
    col += direction.col_step;
    TurnSquare(run, row, col);
  }
}

bool IsPlayerCounter(char cell) {
  return cell >= '1' && cell <= '4';
}

// Visits every square in scan order, emptying a marked square just before its visit.
template <typename Visit>
void ScanSquares(Game& game, Visit visit) {
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (!IsPlayerCounter(CellAt(game, row, col)))
        SetCell(game, row, col, ' ');
      visit(row, col);
    }
  }
}

// On a copy, so that the marked squares of the real board stay as they are.
bool HasLegalMove(Game scan, int player) {
  scan.CurrentPlayer = player;
  bool found = false;
  ScanSquares(scan, [&](int row, int col) {
    if (CellAt(scan, row, col) != ' ')
      return;
    for (const Direction& direction : kDirections)
      found = found || WalkLine(scan, row, col, direction) > 0;
  });
  return found;
}

}  // namespace

void TestMove(Run& run) {
  Game& game = run.game;
  game.CaptureCount = 0;
  game.GameState = 0;
  game.FlipList.clear();
  for (const Direction& direction : kDirections) {
    const int captured = WalkLine(game, game.MoveRow, game.MoveCol, direction);
    if (captured > 0)
      TurnLine(run, direction, captured);
    game.CaptureCount += captured;
  }
  if (game.CaptureCount == 0) {
    PlayCue(run, kRejectCue);
    PromptKey(run, "Invalid move, make a valid move or pass.",
              game.PlayerColour[game.CurrentPlayer]);
  }
}

// HintList is not capped: a board has at most 60 empty squares of 8 directions
// each, so the vector stays small, and every framed square is listed for the
// caller to unframe.
int ScanLegalMoves(Run& run) {
  Game& game = run.game;
  game.HintList.clear();
  int result = 1;
  ScanSquares(game, [&](int row, int col) {
    game.CaptureCount = 0;
    if (CellAt(game, row, col) != ' ')
      return;
    for (const Direction& direction : kDirections) {
      const int captured = WalkLine(game, row, col, direction);
      if (captured == 0)
        continue;
      game.HintList.push_back({col, row});
      game.CaptureCount += captured;
    }
    if (game.CaptureCount > 0) {
      DrawCellFrame(run, row, col, kFrameColour);
      result = 0;
    }
  });
  return result;
}

bool AnyPlayerCanMove(const Game& game) {
  for (int player = 1; player <= 4; ++player) {
    const bool on_board = game.TakingPart[player] == 1 && PlayerHasCounters(game, player);
    if (on_board && HasLegalMove(game, player))
      return true;
  }
  return false;
}

}  // namespace truv
