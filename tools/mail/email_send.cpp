/*
 * Sends this player's turns by e-mail through an outbox in the history. KeepOutgoingTurn copies
 * the outgoing record into the outbox, and SendTurns then works from the history only, so a turn
 * can still be sent after the game has overwritten its file. Each recipient gets a separate mail,
 * noted in the log as soon as the server takes it. The turn becomes sent when no recipient is
 * left, and a failed run is taken up where it stopped.
 */
#include "tools/mail/email_send.h"

#include <algorithm>

#include "mail/mail_state.h"
#include "tools/common/dos_bytes.h"
#include "tools/common/tool_cli.h"
#include "tools/mail/email_message.h"
#include "tools/mail/email_transport.h"
#include "tools/mail/email_turn_check.h"
#include "tools/mail/exchange_records.h"
#include "tools/mail/game_view.h"

namespace truv::tools {

namespace {

std::string Subject(const std::string& record, const std::string& mover) {
  const GameView view = ReadGameView(GameTextOf(record));
  // Has to begin with kTurnSubjectStart, because fetch searches the inbox for it. A normal subject
  // goes on like: game G move 7 from NAME.
  std::string subject = std::string(kTurnSubjectStart) + " game " + Printable(view.game_id);
  if (view.turn_letter == "R")
    return subject + " ended with move " + Printable(view.move_counter) + " by " + Printable(mover);
  return subject + " move " + Printable(view.move_counter) + " from " + Printable(mover);
}

}  // namespace

// May be called any number of times, as both send and fetch do: a missing file, an empty record, a
// cancel or a turn already kept adds nothing.
void KeepOutgoingTurn(EmailDrive& drive, std::ostream& out) {
  const std::optional<ExchangeFile> file = LoadOutgoing(drive.tool.drive());
  if (!file || IsEmptyRecord(file->record))
    return;
  const char flag = OutModeFlag(file->record);
  if (flag == 'C') {
    out << kOutPath << " holds a cancel: the last run ended without a turn\n";
    return;
  }
  if (flag != 'P' && flag != 'R') {
    out << kOutPath << " holds no turn (its mode letter is not P, R or C)\n";
    return;
  }
  // Compares all bytes with every sent record, in the outbox or already sent, so running the
  // command again does not queue the same turn twice.
  if (drive.history.LastSentWithBytes(file->record) != nullptr)
    return;
  MailRecord record;
  record.kind = MailRecord::Kind::kSent;
  record.state = MailRecord::State::kOutbox;
  record.record = file->record;
  record.player = drive.local;
  // The recipients are fixed now and written to the log; later sends do not work them out again.
  record.recipients = RecipientsOf(file->record, drive.local);
  if (record.recipients.empty())
    Refuse(std::string(kOutPath) + " names nobody to send it to");
  const MailRecord& kept = drive.history.Add(std::move(record));
  out << "kept " << DescribeTurn(kept.record) << " in the outbox as #" << kept.number << "\n";
}

namespace {

// Resolves every recipient before the first mail goes out, so a missing address stops the turn as
// a whole. The result has the same order and length as recipients, which lets SendTurns use one
// index for both.
std::vector<std::string> AddressesOf(const EmailDrive& drive, const MailRecord& record) {
  std::vector<std::string> addresses;
  for (const std::string& name : record.recipients) {
    const std::optional<std::string> address = drive.config.AddressOf(name);
    if (!address)
      Refuse("the address book in " + drive.config.file.string() + " has no address for " +
             Quoted(name) + " (player " + Printable(name) + " = ADDRESS); #" +
             std::to_string(record.number) + " stays in the outbox");
    addresses.push_back(*address);
  }
  return addresses;
}

}  // namespace

std::string TurnMailBody(const std::string& record, const std::string& mover,
                         const std::string& recipient) {
  const GameView view = ReadGameView(GameTextOf(record));
  std::string body;
  const std::string who = Printable(mover);
  const std::string game = "game " + Printable(view.game_id);
  // The end of the game is tested first, so a final record is reported as the end even if its last
  // turn was a pass.
  if (view.turn_letter == "R")
    body += who + " made the last move of " + game + ": the game is over.\n";
  else if (view.PassedLastTurn())
    body += who + " could not move and passed: move " + Printable(view.move_counter) + " of " +
            game + ".\n";
  else
    body += who + " made move " + Printable(view.move_counter) + " of " + game + ".\n";
  body += "\n";
  for (const std::string& line : BoardPicture(view))
    body += line + "\n";
  body += "   [ ] the counter placed, ( ) the counters it turned\n";
  for (const GameView::Message& message : view.messages) {
    // The trailing fill has to go before the name can equal recipient or ALL.
    const std::string to(TrimRight(message.recipient));
    // Leaves out messages meant for other players, so the body differs by recipient. Pass markers
    // and blank texts are skipped too.
    if ((to != recipient && to != "ALL") || HasPassMarker(message.text) ||
        TrimRight(message.text).empty())
      continue;
    body += "\n" + who + " wrote" + (to == "ALL" ? " to all players" : "") + ":\n";
    body += "   " + Printable(TrimRight(message.text)) + "\n";
  }
  body += "\nThe turn is attached; truv-mail fetch takes it into the game.\n";
  return body;
}

void SendTurns(EmailDrive& drive, std::ostream& out) {
  // Must run before the loop: it may add to the records, which would invalidate the references the
  // loop holds. NoteSentTo and SetState only change a record in place.
  KeepOutgoingTurn(drive, out);
  std::optional<std::string> password;
  int sent = 0;
  for (MailRecord& waiting : drive.history.records()) {
    if (waiting.kind != MailRecord::Kind::kSent || waiting.state != MailRecord::State::kOutbox)
      continue;
    const int number = waiting.number;
    const std::vector<std::string> addresses = AddressesOf(drive, waiting);
    // Read once, and only when a turn is waiting, so a run with nothing to send needs no password.
    if (!password)
      password = ReadPassword(drive.config);
    const std::string turn = DescribeTurn(waiting.record);
    for (std::size_t i = 0; i < addresses.size(); ++i) {
      const std::string& name = waiting.recipients[i];
      // Skips players the server already took this turn for in an earlier run.
      if (std::find(waiting.sent_to.begin(), waiting.sent_to.end(), name) != waiting.sent_to.end())
        continue;
      TurnMail mail;
      mail.from = drive.config.address;
      mail.to = {addresses[i]};
      mail.subject = Subject(waiting.record, waiting.player);
      mail.body = TurnMailBody(waiting.record, waiting.player, name);
      mail.record = waiting.record;
      try {
        SendMail(drive.config, *password, mail.to, BuildTurnMessage(mail));
      } catch (const MailServerError& error) {
        // The state is still outbox here and the finished recipients are in the log, so the next
        // send repeats only the rest.
        Refuse(std::string(error.what()) + "; " + turn + " (#" + std::to_string(number) +
               ") stays in the outbox and goes with the next send");
      }
      // Noted after each mail and not at the end. If the recipients are A, B and C and the server
      // fails at B, the log holds A, and the next run starts with B.
      drive.history.NoteSentTo(waiting, name);
      out << "sent " << turn << " to " << Quoted(name) << " <" << addresses[i] << ">\n";
    }
    // Reached only when every recipient was served, now or earlier; sent counts turns, not mails.
    drive.history.SetState(waiting, MailRecord::State::kSent);
    ++sent;
  }
  if (sent == 0)
    out << "nothing to send\n";
}

}  // namespace truv::tools
