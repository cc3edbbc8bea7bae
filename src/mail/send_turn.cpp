/*
 * Builds and writes the outgoing record after the local player's turn. SendTurn decides whether
 * anything goes out, collects the messages on the bubble screen, settles the turn letter and move
 * counter, and has Compose gather everything for ComposeGameText. The messages are kept as
 * blank-padded lines throughout, so a recipient who is sent nothing still gets a block of full
 * length. TurnSent is set only after the record has been written.
 */
#include "mail/send_turn.h"

#include <array>
#include <vector>

#include "game/board.h"
#include "mail/exchange.h"
#include "mail/game_text.h"
#include "mail/mail_run.h"
#include "screen/drawing.h"
#include "screen/pictures.h"
#include "ui/edit_field.h"
#include "ui/prompt.h"
#include "ui/text.h"

namespace truv {

namespace {

constexpr Colour kCaptionColour = 10;
constexpr Colour kMessageColour = 13;
constexpr Colour kWinnerColour = 15;
constexpr int kMessageColumn = 8;

using Message = std::array<std::string, kMessageLines>;

Message BlankMessage() {
  const std::string blank(kMessageLineLength, ' ');
  return {blank, blank, blank};
}

struct Recipient {
  std::string name;  // trailing blanks removed
  char entered_flag = 'N';
  Message message = BlankMessage();
};

// The entered flags are copied here, so a change to EnteredFlag has to come before this call to
// affect who is offered a message.
std::vector<Recipient> Recipients(const MailRun& run) {
  const std::string_view local = TrimRight(run.registry.LocalPlayerName);
  std::vector<Recipient> recipients;
  for (int slot = 1; slot <= 4; ++slot) {
    const std::string_view name = TrimRight(run.game.PlayerName[slot]);
    if (name.empty() || name == local)
      continue;
    recipients.push_back({std::string(name), run.game.EnteredFlag[slot]});
  }
  return recipients;
}

bool AnswerIsYes(MailRun& run, std::string_view question) {
  return PromptChoice(run.console(), question, "YN") == 'Y';
}

// The three lines at rows first_row to first_row + 2, edited until the player is happy.
void WriteMessage(MailRun& run, int first_row, Message& message) {
  // Answering no goes back to the first line, and the lines as last edited are handed to EditField
  // again.
  do {
    for (int line = 0; line < kMessageLines; ++line) {
      const int row = first_row + line;
      EditField(run.console(), run.editor, row, kMessageColumn, kMessageLineLength, message[line],
                CaseMode::kAsTyped);
      // Padding keeps line boundaries at 40 and 80 in the joined text, where the receiving side
      // cuts it, and overwrites what a longer line left on the screen.
      message[line] = PadRight(run.editor.EditBuffer, kMessageLineLength);
      run.display().Text(row, kMessageColumn, kMessageColour, message[line]);
    }
  } while (!AnswerIsYes(run, "Are you happy with this message (y/n)"));
}

void ClearMessageRows(MailRun& run, int first_row) {
  for (int row = first_row; row < first_row + kMessageLines; ++row) {
    run.display().Text(row, kMessageColumn, kMessageColour, std::string(kMessageLineLength, ' '));
  }
}

Message MessageToAll(MailRun& run) {
  Message message = BlankMessage();
  // A pass takes the place of the message to all without a question; the receiver recognises it
  // through HasPassMarker.
  if (run.game.PassFlag != 0) {
    message[0] = PadRight(kPassMarker, kMessageLineLength);
    return message;
  }
  // With two players there is only one other, whom a personal message reaches. The blank message
  // still goes out as the "ALL" block.
  if (run.mail.MailPlayerCount <= 2)
    return message;
  if (AnswerIsYes(run, "Would you like to send the same message to all   other players (y/n)")) {
    run.display().Text(10, 11, kCaptionColour, "Send To ALL");
    WriteMessage(run, 13, message);
    // Eleven blanks cover the caption "Send To ALL" exactly.
    run.display().Text(10, 11, kCaptionColour, std::string(11, ' '));
    ClearMessageRows(run, 13);
  }
  return message;
}

void OfferPersonalMessages(MailRun& run, std::vector<Recipient>& recipients) {
  for (Recipient& recipient : recipients) {
    // Those passed over stay in the list and go out with a blank message.
    if (recipient.entered_flag != 'Y')
      continue;
    if (!AnswerIsYes(
            run, "Would you like to send a message to              " + recipient.name + " (Y/N)")) {
      continue;
    }
    run.display().Text(12, kMessageColumn, kCaptionColour,
                       "To " + PadRight(recipient.name, kNameWidth));
    WriteMessage(run, 14, recipient.message);
    // The 3 covers the "To " before the name.
    run.display().Text(12, kMessageColumn, kCaptionColour, std::string(3 + kNameWidth, ' '));
    ClearMessageRows(run, 14);
  }
}

// The congratulation stands on the message screen, so the winner sees it while
// writing the last messages of the game.
void CongratulateWinner(MailRun& run) {
  // Rows 18 and 19 lie below the message rows, 13 to 16, so clearing a message leaves this text
  // standing.
  run.display().Text(18, kMessageColumn, kWinnerColour,
                     "Congratulations " + std::string(TrimRight(run.registry.LocalPlayerName)));
  run.display().Text(19, kMessageColumn, kWinnerColour, "You Are A Winner!");
}

// The highest slot holding the local player's name; 0 (no tail) when none does.

std::string StartDate(MailRun& run) {
  const DateTime now = run.platform.clock.Now();
  // Day 5 of month 3 in 2031 gives "05-03-31".
  return TwoDigits(now.day) + "-" + TwoDigits(now.month) + "-" + TwoDigits(now.year % 100);
}

std::string BoardCells(const Game& game) {
  std::string cells;
  // ReadBoard counts the cells in the same order, so row 2, column 3 must be at index 8 + 2 = 10.
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col)
      cells += CellAt(game, row, col);
  }
  return cells;
}

std::string Joined(const Message& message) {
  return message[0] + message[1] + message[2];
}

OutgoingText Compose(MailRun& run, const std::string& turn_letter, const Message& to_all,
                     const std::vector<Recipient>& recipients) {
  const Game& game = run.game;
  const MailState& mail = run.mail;
  OutgoingText out;
  out.line1 = mail.GameRecord[1];
  out.line2 = mail.GameRecord[2];
  const bool new_game = mail.StartDateText.empty() && mail.GameIdText.empty();
  out.start_date = new_game ? StartDate(run) : mail.StartDateText;
  out.game_id = new_game ? MakeGameId(run.platform.clock, run.random) : mail.GameIdText;
  out.move_counter = mail.GameRecord[5];
  out.turn_letter = turn_letter;
  // A CurrentPlayer outside 1 to 4 falls back to entry 0 of PlayerName, which keeps the index in
  // range.
  const int sender = game.CurrentPlayer >= 1 && game.CurrentPlayer <= 4 ? game.CurrentPlayer : 0;
  out.sender = game.PlayerName[sender];
  out.messages.push_back({"ALL", Joined(to_all)});
  for (const Recipient& recipient : recipients) {
    out.messages.push_back({recipient.name, Joined(recipient.message)});
  }
  // A blank slot below the count is sent too, because the receiver takes the slot number from the
  // position in the list.
  for (int slot = 1; slot <= std::min(mail.MailPlayerCount, 4); ++slot) {
    out.players.push_back({game.PlayerName[slot], game.EnteredFlag[slot]});
  }
  out.board_cells = BoardCells(game);
  // The square played comes first, followed by the counters it flipped.
  out.move_positions.push_back({game.MoveRow, game.MoveCol});
  for (const Square& flipped : game.FlipList)
    out.move_positions.push_back({flipped.row, flipped.col});
  return out;
}

}  // namespace

// Something goes out only on "P", a win, a full board or a win already announced, and only once a
// run. The letter is taken by reference, so the change to "R" below also reaches the caller's own
// TurnLetter.
void SendTurn(MailRun& run, std::string& turn_letter, std::string_view outcome, int winner_flag) {
  Game& game = run.game;
  const bool board_full = outcome == "BOARD FULL";
  if (run.mail.TurnSent)
    return;
  if (turn_letter != "P" && winner_flag != 1 && !board_full &&
      game.GameState != GameState::kWinAnnounced)
    return;
  RestoreScreen(run.display());
  // Must come before Recipients copies the flags: with both set to 'Y', the one opponent is always
  // offered a message.
  if (run.mail.MailPlayerCount == 2)
    game.EnteredFlag[1] = game.EnteredFlag[2] = 'Y';
  std::vector<Recipient> recipients = Recipients(run);
  SaveScreen(run.display());
  ShowBubbleScreen(run.display(), run.platform.drive, run.screen, run.CommandLine);
  DrawSpeechTail(run.display(), SlotOfName(run.game, run.registry.LocalPlayerName));
  if (winner_flag == 1)
    CongratulateWinner(run);
  const Message to_all = MessageToAll(run);
  OfferPersonalMessages(run, recipients);
  // Decided before the counter and the text, as both depend on the final letter.
  if (winner_flag == 1 || board_full)
    turn_letter = "R";
  const int next_player = NextPlayer(game, game.CurrentPlayer);
  // An unfinished game counts one move more: "7" becomes "8", and the empty line of a new game
  // reads as 0 and becomes "1". After a win or a full board the letter is "R" and the line stays
  // as it came.
  if (turn_letter == "P") {
    run.mail.GameRecord[5] = std::to_string(ReadNumber(run.mail.GameRecord[5]) + 1);
  }
  const std::string text = ComposeGameText(Compose(run, turn_letter, to_all, recipients));
  // An empty letter is written as a blank.
  WriteOutRecord(run.platform.drive, text, TrimRight(game.PlayerName[next_player]),
                 turn_letter.empty() ? ' ' : turn_letter[0]);
  run.mail.TurnSent = true;
}

std::string MakeGameId(Clock& clock, Random& random) {
  const DateTime now = clock.Now();
  // The fraction is scaled and cut to a whole number, so 0.5 gives 100000; at 09:05:30 the
  // identifier is then "09.05.30.100000". Dots stand between the parts because ComposeGameText
  // turns a colon inside a value into a semicolon.
  const auto number = static_cast<long>(random.NextFraction() * 200000.0);
  return TwoDigits(now.hour) + "." + TwoDigits(now.minute) + "." + TwoDigits(now.second) + "." +
         std::to_string(number);
}

}  // namespace truv
