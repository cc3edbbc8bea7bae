#include "game/rules.h"

#include <utility>
#include <vector>

#include "game/board.h"
#include "game/cell_frames.h"
#include "game/sound.h"
#include "game/table.h"
#include "rules/capture.h"
#include "rules/legal_moves.h"
#include "screen/drawing.h"
#include "ui/prompt.h"

namespace truv {

void TestMove(Table& table) {
  Game& game = table.game;
  game.GameState = GameState::kRunning;
  Board board = BoardOf(game);
  Capture capture = CaptureFrom(board, game.CurrentPlayer, game.MoveRow, game.MoveCol);
  for (const Square& flip : capture.flips) {
    DrawCounter(table.display(), flip.row, flip.col, game.PlayerColour[game.CurrentPlayer]);
    SetCell(game, flip.row, flip.col, board.At(flip.row, flip.col));
  }
  game.CaptureCount = capture.count;
  game.FlipList = std::move(capture.flips);
  if (game.CaptureCount == 0) {
    PlayCue(table.platform.speaker, SoundIsOn(table), Cue::kReject);
    PromptKey(table.console(), "Invalid move, make a valid move or pass.",
              game.PlayerColour[game.CurrentPlayer]);
  }
}

int ScanLegalMoves(Table& table) {
  Game& game = table.game;
  Board board = BoardOf(game);
  LegalMoves legal = FindLegalMoves(board, game.CurrentPlayer);
  StoreBoard(game, board);
  for (const Square& square : legal.squares)
    DrawCellFrame(table.display(), square.row, square.col, kMarkedFrameColour);
  game.HintList = std::move(legal.hints);
  return legal.squares.empty() ? 1 : 0;
}

bool AnyPlayerCanMove(const Game& game) {
  std::vector<int> on_board;
  for (int player = 1; player <= kPlayerSlotCount; ++player) {
    if (game.TakingPart[player] == 1 && PlayerHasCounters(game, player))
      on_board.push_back(player);
  }
  return AnyCanMove(BoardOf(game), on_board);
}

}  // namespace truv
