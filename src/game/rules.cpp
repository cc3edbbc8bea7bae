/*
 * Applies the capture rules to the game: each function takes a Board copy of the row texts, asks
 * the rules code, and carries the outcome back to Game and the screen. TestMove leaves the chosen
 * square itself empty; PlaceCounter fills it once CaptureCount is above 0.
 */
#include "game/rules.h"

#include <array>
#include <span>
#include <utility>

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
  const Capture capture = CaptureFrom(board, game.CurrentPlayer, game.MoveRow, game.MoveCol);
  for (const Square& flip : capture.flips) {
    DrawCounter(table.display(), flip.row, flip.col, game.PlayerColour[game.CurrentPlayer]);
    SetCell(game, flip.row, flip.col, board.At(flip.row, flip.col));
  }
  game.CaptureCount = capture.count;
  // Into the list's room of the moves before.
  game.FlipList.assign(capture.flips.begin(), capture.flips.end());
  // The notice alone does not stop the move: MoveOrPass reads the zero CaptureCount and lets the
  // player choose again.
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
  // FindLegalMoves receives a board it may modify, so what it leaves there is written back to the
  // row texts.
  StoreBoard(game, board);
  for (const Square& square : legal.squares)
    DrawCellFrame(table.display(), square.row, square.col, kMarkedFrameColour);
  game.HintList = std::move(legal.hints);
  return legal.squares.empty() ? 1 : 0;
}

bool AnyPlayerCanMove(const Game& game) {
  const Board board = BoardOf(game);
  // Packed from the front: with players 1 and 3 on the board it starts 1, 3 and only those first
  // two entries are passed on.
  std::array<int, kPlayerSlotCount> on_board{};
  std::size_t players = 0;
  for (int player = 1; player <= kPlayerSlotCount; ++player) {
    if (game.TakingPart[player] == 1 && HasCounters(board, player))
      on_board[players++] = player;
  }
  return AnyCanMove(board, std::span(on_board).first(players));
}

}  // namespace truv
