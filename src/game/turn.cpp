#include "game/turn.h"

#include <string>

#include "app/run.h"
#include "game/board.h"
#include "game/game_end.h"
#include "game/panels.h"
#include "game/rules.h"
#include "game/sound.h"
#include "screen/drawing.h"
#include "ui/prompt.h"
#include "ui/text.h"

namespace truv {

namespace {

constexpr int kCursorColour = 15;
constexpr int kErase = 0;

// KeyTable entries of the four arrows.
constexpr int kLeftEntry = 1, kRightEntry = 2, kUpEntry = 3, kDownEntry = 4;

void MoveCursor(Run& run, int row_step, int col_step) {
  Game& game = run.game;
  DrawCellFrame(run, game.CursorRow, game.CursorCol, kErase);
  game.CursorRow += row_step;
  game.CursorCol += col_step;
  DrawCellFrame(run, game.CursorRow, game.CursorCol, kCursorColour);
}

// An arrow moves the cursor one square unless it stands at that edge.
void FollowArrow(Run& run, char scan_code) {
  const Game& game = run.game;
  if (scan_code == run.KeyTable[kUpEntry] && game.CursorRow > 1) {
    MoveCursor(run, -1, 0);
  } else if (scan_code == run.KeyTable[kLeftEntry] && game.CursorCol > 1) {
    MoveCursor(run, 0, -1);
  } else if (scan_code == run.KeyTable[kRightEntry] && game.CursorCol < 8) {
    MoveCursor(run, 0, 1);
  } else if (scan_code == run.KeyTable[kDownEntry] && game.CursorRow < 8) {
    MoveCursor(run, 1, 0);
  }
}

// Follows the arrows until Enter or Esc, and returns which of the two ended it.
char TrackCursor(Run& run) {
  for (;;) {
    std::string key = UpperCase(run.platform.keyboard.Poll());
    if (key.size() > 1) {
      key = key.substr(key.size() - 1);
      FollowArrow(run, key[0]);
    }
    if (key.size() == 1 && (key[0] == kEnter || key[0] == kEsc))
      return key[0];
  }
}

void ShowHintsForRefusedPass(Run& run) {
  PlayCue(run.platform.speaker, SoundIsOn(run), Cue::kReject);
  PromptKey(run, "You are able to make a valid move (highlighted)  Press any key to continue",
            kQuestionColour);
  for (const Square& hint : run.game.HintList)
    DrawCellFrame(run, hint.row, hint.col, kErase);
}

void PlaceCounter(Run& run) {
  Game& game = run.game;
  DrawCounter(run, game.MoveRow, game.MoveCol, game.PlayerColour[game.CurrentPlayer]);
  SetCell(game, game.MoveRow, game.MoveCol, static_cast<char>('0' + game.CurrentPlayer));
  ++game.CounterCount;
}

// One player's turn; true when it ended the game.
bool PlayTurn(Run& run) {
  Game& game = run.game;
  if (!MoveOrPass(run, "Invalid.  A players counter already exists here."))
    return false;
  game.PassFlag = 0;
  TestGameEnd(run);
  if (game.GameState == GameState::kWon) {
    PlayCue(run.platform.speaker, SoundIsOn(run), Cue::kWin);
    return true;
  }
  // A board on which nobody can move ends as a full one: passing for ever
  // would never show the result.
  if (game.CounterCount == kSquareCount || !AnyPlayerCanMove(game)) {
    PlayCue(run.platform.speaker, SoundIsOn(run), Cue::kFullBoard);
    game.GameState = GameState::kBoardClosed;
    return true;
  }
  return false;
}

void PassToNextPlayer(Run& run) {
  Game& game = run.game;
  game.PassFlag = 0;
  ClearTurnMarker(run);
  game.CurrentPlayer = NextPlayer(game, game.CurrentPlayer);
}

}  // namespace

bool MoveOrPass(Run& run, std::string_view occupied_notice) {
  Game& game = run.game;
  for (;;) {
    SelectCell(run);
    if (game.PassFlag == 1)
      return false;
    if (CellAt(game, game.MoveRow, game.MoveCol) != ' ') {
      PlayCue(run.platform.speaker, SoundIsOn(run), Cue::kReject);
      PromptKey(run, occupied_notice, kQuestionColour);
      continue;
    }
    TestMove(run);
    if (game.CaptureCount > 0)
      break;
  }
  PlaceCounter(run);
  return true;
}

void SelectCell(Run& run) {
  Game& game = run.game;
  for (;;) {
    game.PassFlag = 0;
    DrawCellFrame(run, game.CursorRow, game.CursorCol, kCursorColour);
    const char ending = TrackCursor(run);
    DrawCellFrame(run, game.CursorRow, game.CursorCol, kErase);
    game.MoveRow = game.CursorRow;
    game.MoveCol = game.CursorCol;
    if (ending == kEnter)
      return;
    const char answer =
        PromptChoice(run, "Do you wish to Pass or Cont on this go?(Pass/Continue)", "PC");
    if (answer == 'C')
      continue;
    if (ScanLegalMoves(run) == 1) {
      game.PassFlag = 1;
      return;
    }
    ShowHintsForRefusedPass(run);
  }
}

void PlayLocalGame(Run& run) {
  Game& game = run.game;
  DrawPlayerPanels(run);
  game.CurrentPlayer = 1;
  game.CursorRow = 1;
  game.CursorCol = 1;
  for (;;) {
    ShowTurnMarker(run);
    if (PlayTurn(run))
      return;
    PassToNextPlayer(run);
  }
}

}  // namespace truv
