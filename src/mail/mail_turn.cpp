#include "mail/mail_turn.h"

#include <string>

#include "game/game_end.h"
#include "game/rules.h"
#include "game/sound.h"
#include "game/table_drawing.h"
#include "game/turn.h"
#include "mail/exchange.h"
#include "mail/mail_run.h"
#include "mail/send_turn.h"
#include "registry/registry.h"
#include "screen/drawing.h"
#include "screen/end_run.h"
#include "ui/prompt.h"
#include "ui/text.h"

namespace truv {

namespace {

// The move or pass that arrived: shown, then the run ends.
void ShowReceivedMove(MailRun& run) {
  const std::string sender(TrimRight(InSenderName(run.mail)));
  const char* what =
      run.game.PassFlag == 1 ? " decided to pass, press any key" : " made this move, press any key";
  PromptKey(run.console(), sender + what, kQuestionColour);
  run.game.PassFlag = 0;
}

void SendGameGoesOn(MailRun& run) {
  PromptKey(run.console(), "Nobody has won yet, press any key.", kQuestionColour);
  SendTurn(run, run.game.TurnLetter, "NEXT PERSON", 0);
  run.game.PassFlag = 0;
}

// A full board, or one on which nobody can move.
bool BoardIsClosed(const Game& game) {
  return game.CounterCount == kSquareCount || !AnyPlayerCanMove(game);
}

void SendResults(MailRun& run) {
  PlayCue(run.platform.speaker, SoundIsOn(run), Cue::kFullBoard);
  ShowResults(run.console(), run.game);
  SendTurn(run, run.game.TurnLetter, "BOARD FULL", 0);
}

void PlayLocalTurn(MailRun& run) {
  Game& game = run.game;
  ReadLocalPlayer(run.platform.drive, run.registry);
  // A copy that lets blocked games go on may send one: it ends here instead of
  // asking the mover to pass.
  if (BoardIsClosed(game)) {
    SendResults(run);
    return;
  }
  PromptKey(run.console(),
            std::string(TrimRight(run.registry.LocalPlayerName)) + " please make your move.",
            kQuestionColour);
  ShowTurnMarker(run.display(), run.game);
  game.CursorRow = 1;
  game.CursorCol = 1;
  if (!MoveOrPass(run, "Invalid.  A players' counter already exists here.")) {
    SendGameGoesOn(run);
    return;
  }
  game.PassFlag = 0;
  TestGameEnd(run.display(), run.game);
  SaveScreen(run.display());
  if (game.GameState == GameState::kWon) {
    PlayCue(run.platform.speaker, SoundIsOn(run), Cue::kWin);
    PromptKey(run.console(),
              "Game over, " + std::string(TrimRight(game.PlayerName[game.CurrentPlayer])) +
                  " won.  Press any key",
              kQuestionColour);
    game.GameState = GameState::kWinAnnounced;
    SendTurn(run, game.TurnLetter, "WIN", 1);
  } else if (BoardIsClosed(game)) {
    SendResults(run);
  } else {
    SendGameGoesOn(run);
  }
}

}  // namespace

void PlayMailTurn(MailRun& run) {
  SaveScreen(run.display());
  const std::string& letter = run.game.TurnLetter;
  if (letter == "M") {
    ShowReceivedMove(run);
  } else if (letter == "R") {
    PlayCue(run.platform.speaker, SoundIsOn(run), Cue::kWin);
    ShowResults(run.console(), run.game);
  } else if (letter == "P") {
    // A player who cannot send the move learns it before making it.
    CheckOutRecordWritable(run.platform.drive);
    PlayLocalTurn(run);
  }
  EndRun(run.display());
}

}  // namespace truv
