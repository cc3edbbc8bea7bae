#include "game/mail_turn.h"

#include <string>

#include "app/run.h"
#include "app/start_up.h"
#include "game/game_end.h"
#include "game/rules.h"
#include "game/sound.h"
#include "game/turn.h"
#include "mail/exchange.h"
#include "mail/send_turn.h"
#include "registry/registry.h"
#include "screen/drawing.h"
#include "ui/prompt.h"
#include "ui/text.h"

namespace truv {

namespace {

// The move or pass that arrived: shown, then the run ends.
void ShowReceivedMove(Run& run) {
  const std::string sender(TrimRight(InSenderName(run)));
  const char* what =
      run.game.PassFlag == 1 ? " decided to pass, press any key" : " made this move, press any key";
  PromptKey(run, sender + what, kQuestionColour);
  run.game.PassFlag = 0;
}

void SendGameGoesOn(Run& run) {
  PromptKey(run, "Nobody has won yet, press any key.", kQuestionColour);
  SendTurn(run, run.game.TurnLetter, "NEXT PERSON", 0);
  run.game.PassFlag = 0;
}

// A full board, or one on which nobody can move.
bool BoardIsClosed(const Game& game) {
  return game.CounterCount == kSquareCount || !AnyPlayerCanMove(game);
}

void SendResults(Run& run) {
  PlayCue(run.platform.speaker, SoundIsOn(run), Cue::kFullBoard);
  ShowResults(run);
  SendTurn(run, run.game.TurnLetter, "BOARD FULL", 0);
}

void PlayLocalTurn(Run& run) {
  Game& game = run.game;
  ReadLocalPlayer(run.platform.drive, run.registry);
  // A copy that lets blocked games go on may send one: it ends here instead of
  // asking the mover to pass.
  if (BoardIsClosed(game)) {
    SendResults(run);
    return;
  }
  PromptKey(run, std::string(TrimRight(run.registry.LocalPlayerName)) + " please make your move.",
            kQuestionColour);
  ShowTurnMarker(run);
  game.CursorRow = 1;
  game.CursorCol = 1;
  if (!MoveOrPass(run, "Invalid.  A players' counter already exists here.")) {
    SendGameGoesOn(run);
    return;
  }
  game.PassFlag = 0;
  TestGameEnd(run);
  SaveScreen(run);
  if (game.GameState == GameState::kWon) {
    PlayCue(run.platform.speaker, SoundIsOn(run), Cue::kWin);
    PromptKey(run,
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

void PlayMailTurn(Run& run) {
  SaveScreen(run);
  const std::string& letter = run.game.TurnLetter;
  if (letter == "M") {
    ShowReceivedMove(run);
  } else if (letter == "R") {
    PlayCue(run.platform.speaker, SoundIsOn(run), Cue::kWin);
    ShowResults(run);
  } else if (letter == "P") {
    // A player who cannot send the move learns it before making it.
    CheckOutRecordWritable(run);
    PlayLocalTurn(run);
  }
  EndRun(run);
}

}  // namespace truv
