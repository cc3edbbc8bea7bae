/*
 * Takes a mail game from the incoming record to the local player's turn. ReadIncomingGame either
 * sets up a new game or splits the received text into the GameRecord, from which the later steps
 * fill the players, the messages and the board. The local player has to be found among the names
 * first: CurrentPlayer 0 leads to another read or to a cancel record and the end of the run.
 * Control then passes to PlayMailTurn.
 */
#include "mail/resume.h"

#include <string>
#include <utility>

#include "game/board.h"
#include "game/panels.h"
#include "mail/exchange.h"
#include "mail/game_text.h"
#include "mail/mail_run.h"
#include "mail/mail_turn.h"
#include "mail/new_game.h"
#include "mail/received_game.h"
#include "registry/registry.h"
#include "screen/drawing.h"
#include "screen/end_run.h"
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

bool IsNewGame(const MailState& mail) {
  return TrimRight(InStatus(mail)) == kNewGameStatus;
}

void ReadIncomingGame(MailRun& run) {
  ReadInRecord(run.platform.drive, run.mail);
  SplitGameText(run.mail, "");
  if (IsNewGame(run.mail)) {
    StartMailGame(run);
    // Compose in the sending code takes two empty texts as the sign of a new game and makes the
    // start date and identifier itself.
    run.mail.StartDateText.clear();
    run.mail.GameIdText.clear();
    // PlayMailTurn lets the local player move only on "P", and the starter of a game moves first.
    run.game.TurnLetter = "P";
    return;
  }
  SplitGameText(run.mail, WithoutTrailingFill(InGameText(run.mail)));
  run.mail.StartDateText = GameLine(run.mail, 3);
  run.mail.GameIdText = GameLine(run.mail, 4);
  // Without a message section TurnLetter keeps the value it had.
  const int message_line = FindSections(run.mail).message_line;
  if (message_line > 0)
    run.game.TurnLetter = GameLine(run.mail, message_line - 1);
  ReadPlayerBlock(run.game, run.mail);
}

void ShowTitle(MailRun& run) {
  const std::string& letter = run.game.TurnLetter;
  const char* title = letter == "P"   ? "P R O M P T"
                      : letter == "R" ? "R E S U L T"
                      : letter == "M" ? "  M O V E"
                                      : nullptr;
  // Any other letter shows no title.
  if (title != nullptr)
    run.display().Text(9, 11, kTitleColour, title);
}

void ShowMessageText(MailRun& run, int row, std::string_view trimmed_text) {
  // Padding to 120 characters keeps the cuts at 40 and 80 inside the text, however short the
  // message is.
  const std::string text = PadRight(trimmed_text, kMessageTextLength);
  const std::string_view lines(text);
  Display& display = run.display();
  display.Text(row, kMessageColumn, kMessageColour, lines.substr(0, kMessageLineLength));
  // Blanks at the cut are dropped so that a continued line starts in the same column as the first.
  display.Text(row + 1, kMessageColumn, kMessageColour,
               TrimLeft(lines.substr(kMessageLineLength, kMessageLineLength)));
  display.Text(row + 2, kMessageColumn, kMessageColour,
               TrimLeft(lines.substr(2 * kMessageLineLength, kMessageLineLength)));
}

// The messages of the first message section addressed to everyone or to the reader.
void ShowMessagesToReader(MailRun& run) {
  Game& game = run.game;
  game.PassFlag = 0;
  game.GameState = GameState::kRunning;
  const GameTextSections sections = FindSections(run.mail);
  if (sections.message_line == 0)
    return;
  const std::string_view reader = TrimRight(run.registry.LocalPlayerName);
  int row = kFirstMessageRow;
  int shown = 0;
  for (std::int64_t k = 1; k <= sections.message_blocks && shown < kMostMessagesShown; ++k) {
    const std::int64_t text_line =
        FirstLineOfBlock(sections.message_line, kMessageBlockLines, k) + 2;
    // Stops at the first block whose recipient line lies past the record. The test is made in 64
    // bits, so the casts to int below cannot overflow.
    if (text_line - 1 > run.mail.GameRecordLineCount)
      break;
    const std::string_view recipient =
        TrimRight(GameLine(run.mail, static_cast<int>(text_line - 1)));
    // The test for a blank recipient comes first, as a blank name would otherwise match a blank
    // reader name.
    if (recipient.empty() || (recipient != reader && recipient != "ALL"))
      continue;
    const std::string_view text = Trim(GameLine(run.mail, static_cast<int>(text_line)));
    if (text.empty())
      continue;
    ShowMessageText(run, row, text);
    // Only a message that is shown uses up rows and counts towards the limit; skipped blocks leave
    // no gap.
    row += 3;
    ++shown;
    // ShowReceivedMove reads this flag later to choose between the pass and the move wording. A
    // marker in a message that is not shown has no effect.
    if (HasPassMarker(text))
      game.PassFlag = 1;
  }
}

// Enter or Esc; every other key is passed over.
char WaitForEnterOrEsc(MailRun& run) {
  for (;;) {
    const std::string key = WaitForKey(run.platform.keyboard);
    // A key that arrives as more than one character is ignored, whatever its first character is.
    if (key.size() == 1 && (key[0] == kEnter || key[0] == kEsc))
      return key[0];
  }
}

}  // namespace

void ResumeMailGame(MailRun& run) {
  for (;;) {
    ReadIncomingGame(run);
    // Each try reads the record afresh and redraws the panels, so a changed incoming record is
    // picked up. FindLocalPlayer comes last because it compares the names just read with the
    // registry name just loaded.
    DrawPlayerPanels(run);
    SaveScreen(run.display());
    ReadLocalPlayer(run.platform.drive, run.registry);
    FindLocalPlayer(run);
    if (run.game.CurrentPlayer != 0)
      break;
    if (PromptChoice(run.console(), "WARNING!  Current player not entered, try again (y/n)",
                     "YN") == 'N') {
      WriteCancelRecord(run.platform.drive);
      EndRun(run.display());
    }
  }
  // A new game has no received messages or last move, and StartMailGame has already drawn its
  // counters.
  if (!IsNewGame(run.mail)) {
    ShowReceivedMessages(run);
    RestoreBoard(run.display(), run.game, run.mail);
    MarkLastMove(run.display(), run.mail);
  }
  PlayMailTurn(run);
}

// The names are stored in the room they had, padded to the name width.
void ReadPlayerBlock(Game& game, const MailState& mail) {
  // All four slots are blanked first, so a slot beyond the received players keeps no name from an
  // earlier try.
  for (int slot = 1; slot <= 4; ++slot) {
    game.PlayerName[slot].assign(kNameWidth, ' ');
    game.TakingPart[slot] = 0;
  }
  int slot = 0;
  for (const ReceivedPlayer& player : ReadPlayers(GameLinesOf(mail), FindSections(mail))) {
    ++slot;
    AssignPadded(game.PlayerName[slot], player.name, kNameWidth);
    game.TakingPart[slot] = 1;
    game.EnteredFlag[slot] = player.entered_flag;
  }
}

void FindLocalPlayer(MailRun& run) {
  run.game.CurrentPlayer = SlotOfName(run.game, run.registry.LocalPlayerName);
  run.mail.MailPlayerCount = 0;
  // This is the highest slot in use, not the number of names: names in slots 1, 2 and 4 give 4.
  for (int slot = 1; slot <= 4; ++slot) {
    if (!IsBlank(run.game.PlayerName[slot]))
      run.mail.MailPlayerCount = slot;
  }
}

void ShowReceivedMessages(MailRun& run) {
  // Saved here so that RestoreScreen below brings the table back once the message screen is left.
  SaveScreen(run.display());
  ShowBubbleScreen(run.display(), run.platform.drive, run.screen, run.CommandLine);
  DrawSpeechTail(run.display(), SlotOfName(run.game, InSenderName(run.mail)));
  ShowTitle(run);
  Display& display = run.display();
  display.Text(11, 9, kTitleColour, "Previous Moves ");
  display.Text(11, 24, kValueColour, GameLine(run.mail, 5));
  ShowMessagesToReader(run);
  display.Text(21, 8, kValueColour, "Press <ENTER> To Continue.");
  const char key = WaitForEnterOrEsc(run);
  RestoreScreen(run.display());
  if (key == kEsc) {
    WriteCancelRecord(run.platform.drive);
    EndRun(run.display());
  }
}

void RestoreBoard(Display& display, Game& game, const MailState& mail) {
  ClearBoard(game);
  const ReceivedBoard received = ReadBoard(GameLinesOf(mail), FindSections(mail));
  // The count comes from the reader, which counts the cells holding "1" to "5", and not from the
  // loop below.
  game.CounterCount = received.counter_count;
  // From the last cell to the first, as the cell lines were always read.
  for (int index = kSquareCount - 1; index >= 0; --index) {
    const int row = index / kBoardSide + 1;
    const int col = index % kBoardSide + 1;
    const char cell = received.board.At(row, col);
    if (cell == kEmptyCell)
      continue;
    SetCell(game, row, col, cell);
    DrawCounter(display, row, col, game.PlayerColour[CellValue(cell)]);
  }
}

void MarkLastMove(Display& display, const MailState& mail) {
  for (const MovePosition& position : ReadLastMove(GameLinesOf(mail), FindSections(mail))) {
    // Positions are read as 0 to 99, so one such as row 0 or row 99 has no square to mark and is
    // passed over.
    if (OnBoard(position.row, position.col))
      DrawMoveMark(display, position.row, position.col);
  }
}

}  // namespace truv
