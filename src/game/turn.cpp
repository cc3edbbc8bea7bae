/*
 * Runs the turns of a game at the keyboard. PlayLocalGame loops over PlayTurn, which uses
 * MoveOrPass to get a counter placed or a pass accepted; MoveOrPass in turn takes its squares from
 * SelectCell. The steps talk through Game: MoveRow and MoveCol carry the chosen square, PassFlag
 * an accepted pass, and CaptureCount whether the square captured anything. A mail turn also enters
 * through MoveOrPass.
 */
#include "game/turn.h"

#include <string>

#include "game/board.h"
#include "game/cell_frames.h"
#include "game/game_end.h"
#include "game/panels.h"
#include "game/rules.h"
#include "game/sound.h"
#include "game/table.h"
#include "game/table_drawing.h"
#include "screen/drawing.h"
#include "ui/prompt.h"
#include "ui/text.h"

namespace truv {

namespace {

// KeyTable entries of the four arrows.
constexpr int kLeftEntry = 1, kRightEntry = 2, kUpEntry = 3, kDownEntry = 4;

// Has no bounds check of its own: FollowArrow calls it only when the step stays within 1 to 8.
void MoveCursor(Table& table, int row_step, int col_step) {
  Game& game = table.game;
  DrawCellFrame(table.display(), game.CursorRow, game.CursorCol, kErasedFrameColour);
  game.CursorRow += row_step;
  game.CursorCol += col_step;
  DrawCellFrame(table.display(), game.CursorRow, game.CursorCol, kCursorFrameColour);
}

// An arrow moves the cursor one square unless it stands at that edge.
void FollowArrow(Table& table, char scan_code) {
  const Game& game = table.game;
  if (scan_code == table.KeyTable[kUpEntry] && game.CursorRow > 1) {
    MoveCursor(table, -1, 0);
  } else if (scan_code == table.KeyTable[kLeftEntry] && game.CursorCol > 1) {
    MoveCursor(table, 0, -1);
  } else if (scan_code == table.KeyTable[kRightEntry] && game.CursorCol < 8) {
    MoveCursor(table, 0, 1);
  } else if (scan_code == table.KeyTable[kDownEntry] && game.CursorRow < 8) {
    MoveCursor(table, 1, 0);
  }
}

// Follows the arrows until Enter or Esc, and returns which of the two ended it.
char TrackCursor(Table& table) {
  for (;;) {
    std::string key = UpperCase(table.platform.keyboard.Poll());
    // For a text of several characters, the last one is what gets compared with the KeyTable
    // entries.
    if (key.size() > 1) {
      key = key.substr(key.size() - 1);
      FollowArrow(table, key[0]);
    }
    // An empty text from Poll fails both tests, so the loop simply polls again.
    if (key.size() == 1 && (key[0] == kEnter || key[0] == kEsc))
      return key[0];
  }
}

// Relies on ScanLegalMoves having just filled HintList and drawn the frames, which stay visible
// while the prompt is up.
void ShowHintsForRefusedPass(Table& table) {
  PlayCue(table.platform.speaker, SoundIsOn(table), Cue::kReject);
  PromptKey(table.console(),
            "You are able to make a valid move (highlighted)  Press any key to continue",
            kQuestionColour);
  for (const Square& hint : table.game.HintList)
    DrawCellFrame(table.display(), hint.row, hint.col, kErasedFrameColour);
}

void PlaceCounter(Table& table) {
  Game& game = table.game;
  DrawCounter(table.display(), game.MoveRow, game.MoveCol, game.PlayerColour[game.CurrentPlayer]);
  SetCell(game, game.MoveRow, game.MoveCol, static_cast<char>('0' + game.CurrentPlayer));
  // Only the new counter adds to the count; captured ones change owner but not number.
  ++game.CounterCount;
}

// One player's turn; true when it ended the game.
bool PlayTurn(Table& table) {
  Game& game = table.game;
  // A pass leaves the board as it was, so the end-of-game tests are skipped.
  if (!MoveOrPass(table, "Invalid.  A players counter already exists here."))
    return false;
  game.PassFlag = 0;
  TestGameEnd(table.display(), table.game);
  // Tested before the full board, since a move can fill the last square and also remove the last
  // opponent.
  if (game.GameState == GameState::kWon) {
    PlayCue(table.platform.speaker, SoundIsOn(table), Cue::kWin);
    return true;
  }
  // A board on which nobody can move ends as a full one: passing for ever
  // would never show the result.
  if (game.CounterCount == kSquareCount || !AnyPlayerCanMove(game)) {
    PlayCue(table.platform.speaker, SoundIsOn(table), Cue::kFullBoard);
    game.GameState = GameState::kBoardClosed;
    return true;
  }
  return false;
}

void PassToNextPlayer(Table& table) {
  Game& game = table.game;
  game.PassFlag = 0;
  // The marker is blanked while CurrentPlayer still names the player who has finished.
  ClearTurnMarker(table.display(), table.game);
  game.CurrentPlayer = NextPlayer(game, game.CurrentPlayer);
}

}  // namespace

bool MoveOrPass(Table& table, std::string_view occupied_notice) {
  Game& game = table.game;
  for (;;) {
    SelectCell(table);
    if (game.PassFlag == 1)
      return false;
    // Checked before TestMove, which turns captured counters at once and could not be taken back
    // here.
    if (CellAt(game, game.MoveRow, game.MoveCol) != ' ') {
      PlayCue(table.platform.speaker, SoundIsOn(table), Cue::kReject);
      PromptKey(table.console(), occupied_notice, kQuestionColour);
      continue;
    }
    TestMove(table);
    if (game.CaptureCount > 0)
      break;
  }
  PlaceCounter(table);
  return true;
}

// Enter returns the square under the cursor; Esc offers a pass, which is granted only when
// ScanLegalMoves finds no move. After "Continue" or a refused pass the loop starts again with the
// cursor where it was.
void SelectCell(Table& table) {
  Game& game = table.game;
  for (;;) {
    // Cleared on each round so that a flag left at 1 is not read by MoveOrPass as a new pass.
    game.PassFlag = 0;
    DrawCellFrame(table.display(), game.CursorRow, game.CursorCol, kCursorFrameColour);
    const char ending = TrackCursor(table);
    DrawCellFrame(table.display(), game.CursorRow, game.CursorCol, kErasedFrameColour);
    game.MoveRow = game.CursorRow;
    game.MoveCol = game.CursorCol;
    if (ending == kEnter)
      return;
    const char answer = PromptChoice(
        table.console(), "Do you wish to Pass or Cont on this go?(Pass/Continue)", "PC");
    if (answer == 'C')
      continue;
    if (ScanLegalMoves(table) == 1) {
      game.PassFlag = 1;
      return;
    }
    ShowHintsForRefusedPass(table);
  }
}

void PlayLocalGame(Table& table) {
  Game& game = table.game;
  // Goes first because it sets the TakingPart flags that NextPlayer and AnyPlayerCanMove depend
  // on.
  DrawPlayerPanels(table);
  game.CurrentPlayer = 1;
  // Set once per game, so each later player starts from where the previous one left the cursor.
  game.CursorRow = 1;
  game.CursorCol = 1;
  for (;;) {
    ShowTurnMarker(table.display(), table.game);
    if (PlayTurn(table))
      return;
    PassToNextPlayer(table);
  }
}

}  // namespace truv
