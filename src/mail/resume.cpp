#include "mail/resume.h"

#include <string>
#include <utility>

#include "app/run.h"
#include "app/start_up.h"
#include "game/board.h"
#include "game/mail_turn.h"
#include "game/panels.h"
#include "mail/exchange.h"
#include "mail/game_text.h"
#include "mail/new_game.h"
#include "mail/received_game.h"
#include "registry/registry.h"
#include "screen/drawing.h"
#include "screen/pictures.h"
#include "ui/prompt.h"
#include "ui/text.h"

namespace truv {

namespace {

constexpr Colour kTitleColour = 10;
constexpr Colour kValueColour = 15;
constexpr Colour kMessageColour = 13;
constexpr int kMessageColumn = 8;
constexpr int kFirstMessageRow = 13;
// Two messages fill rows 13 to 18; a third would reach row 21, where the
// "Press <ENTER>" line stands, so no more are shown.
constexpr int kMostMessagesShown = 2;

bool IsNewGame(const Run& run) {
  return TrimRight(InStatus(run)) == kNewGameStatus;
}

void ReadIncomingGame(Run& run) {
  ReadInRecord(run);
  SplitGameText(run, "");
  if (IsNewGame(run)) {
    StartMailGame(run);
    run.mail.StartDateText.clear();
    run.mail.GameIdText.clear();
    run.game.TurnLetter = "P";
    return;
  }
  SplitGameText(run, WithoutTrailingFill(InGameText(run)));
  run.mail.StartDateText = GameLine(run, 3);
  run.mail.GameIdText = GameLine(run, 4);
  const int message_line = FindSections(run).message_line;
  if (message_line > 0)
    run.game.TurnLetter = GameLine(run, message_line - 1);
  ReadPlayerBlock(run);
}

void ShowTitle(Run& run) {
  const std::string& letter = run.game.TurnLetter;
  const char* title = letter == "P"   ? "P R O M P T"
                      : letter == "R" ? "R E S U L T"
                      : letter == "M" ? "  M O V E"
                                      : nullptr;
  if (title != nullptr)
    run.display().Text(9, 11, kTitleColour, title);
}

void ShowMessageText(Run& run, int row, std::string_view trimmed_text) {
  const std::string text = PadRight(trimmed_text, kMessageTextLength);
  const std::string_view lines(text);
  Display& display = run.display();
  display.Text(row, kMessageColumn, kMessageColour, lines.substr(0, kMessageLineLength));
  display.Text(row + 1, kMessageColumn, kMessageColour,
               TrimLeft(lines.substr(kMessageLineLength, kMessageLineLength)));
  display.Text(row + 2, kMessageColumn, kMessageColour,
               TrimLeft(lines.substr(2 * kMessageLineLength, kMessageLineLength)));
}

// The messages of the first message section addressed to everyone or to the reader.
void ShowMessagesToReader(Run& run) {
  Game& game = run.game;
  game.PassFlag = 0;
  game.GameState = GameState::kRunning;
  const GameTextSections sections = FindSections(run);
  if (sections.message_line == 0)
    return;
  const std::string_view reader = TrimRight(run.registry.LocalPlayerName);
  int row = kFirstMessageRow;
  int shown = 0;
  for (std::int64_t k = 1; k <= sections.message_blocks && shown < kMostMessagesShown; ++k) {
    const std::int64_t text_line = sections.message_line + 3 * k;
    if (text_line - 1 > run.mail.GameRecordLineCount)
      break;
    const std::string_view recipient = TrimRight(GameLine(run, static_cast<int>(text_line - 1)));
    if (recipient.empty() || (recipient != reader && recipient != "ALL"))
      continue;
    const std::string_view text = Trim(GameLine(run, static_cast<int>(text_line)));
    if (text.empty())
      continue;
    ShowMessageText(run, row, text);
    row += 3;
    ++shown;
    if (HasPassMarker(text))
      game.PassFlag = 1;
  }
}

// Enter or Esc; every other key is passed over.
char WaitForEnterOrEsc(Run& run) {
  for (;;) {
    const std::string key = WaitForKey(run);
    if (key.size() == 1 && (key[0] == kEnter || key[0] == kEsc))
      return key[0];
  }
}

}  // namespace

void ResumeMailGame(Run& run) {
  for (;;) {
    ReadIncomingGame(run);
    DrawPlayerPanels(run);
    SaveScreen(run);
    ReadLocalPlayer(run.platform.drive, run.registry);
    FindLocalPlayer(run);
    if (run.game.CurrentPlayer != 0)
      break;
    if (PromptChoice(run, "WARNING!  Current player not entered, try again (y/n)", "YN") == 'N') {
      WriteCancelRecord(run);
      EndRun(run);
    }
  }
  if (!IsNewGame(run)) {
    ShowReceivedMessages(run);
    RestoreBoard(run);
    MarkLastMove(run);
  }
  PlayMailTurn(run);
}

void ReadPlayerBlock(Run& run) {
  Game& game = run.game;
  for (int slot = 1; slot <= 4; ++slot) {
    game.PlayerName[slot] = std::string(kNameWidth, ' ');
    game.TakingPart[slot] = 0;
  }
  int slot = 0;
  for (ReceivedPlayer& player : ReadPlayers(GameLinesOf(run), FindSections(run))) {
    ++slot;
    game.PlayerName[slot] = std::move(player.name);
    game.TakingPart[slot] = 1;
    game.EnteredFlag[slot] = player.entered_flag;
  }
}

void FindLocalPlayer(Run& run) {
  run.game.CurrentPlayer = SlotOfName(run.game, run.registry.LocalPlayerName);
  run.mail.MailPlayerCount = 0;
  for (int slot = 1; slot <= 4; ++slot) {
    if (!IsBlank(run.game.PlayerName[slot]))
      run.mail.MailPlayerCount = slot;
  }
}

void ShowReceivedMessages(Run& run) {
  SaveScreen(run);
  ShowBubbleScreen(run);
  DrawSpeechTail(run, SlotOfName(run.game, InSenderName(run)));
  ShowTitle(run);
  Display& display = run.display();
  display.Text(11, 9, kTitleColour, "Previous Moves ");
  display.Text(11, 24, kValueColour, GameLine(run, 5));
  ShowMessagesToReader(run);
  display.Text(21, 8, kValueColour, "Press <ENTER> To Continue.");
  const char key = WaitForEnterOrEsc(run);
  RestoreScreen(run);
  if (key == kEsc) {
    WriteCancelRecord(run);
    EndRun(run);
  }
}

void RestoreBoard(Run& run) {
  Game& game = run.game;
  ClearBoard(game);
  const ReceivedBoard received = ReadBoard(GameLinesOf(run), FindSections(run));
  game.CounterCount = received.counter_count;
  // From the last cell to the first, as the cell lines were always read.
  for (int index = kSquareCount - 1; index >= 0; --index) {
    const int row = index / kBoardSide + 1;
    const int col = index % kBoardSide + 1;
    const char cell = received.board.At(row, col);
    if (cell == kEmptyCell)
      continue;
    SetCell(game, row, col, cell);
    DrawCounter(run, row, col, game.PlayerColour[CellValue(cell)]);
  }
}

void MarkLastMove(Run& run) {
  for (const MovePosition& position : ReadLastMove(GameLinesOf(run), FindSections(run))) {
    if (OnBoard(position.row, position.col))
      DrawMoveMark(run, position.row, position.col);
  }
}

}  // namespace truv
