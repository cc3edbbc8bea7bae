/*
 * Carries turns from the mailbox into the game's incoming record by way of the e-mail history.
 * FetchTurns first keeps the outgoing turn and applies an acceptance, then a Fetch object empties
 * the inbox and delivers at most one record. Each message becomes a history record before it
 * leaves the inbox, and delivery reads the history alone, so a turn kept by an earlier run is
 * treated like a new one. The state of a MailRecord is what links the steps: waiting and accepted
 * records may be delivered, held and refused ones may not.
 */
#include "tools/mail/email_fetch.h"

#include "mail/exchange.h"
#include "mail/mail_state.h"
#include "tools/common/dos_bytes.h"
#include "tools/common/tool_cli.h"
#include "tools/mail/email_message.h"
#include "tools/mail/email_send.h"
#include "tools/mail/email_transport.h"
#include "tools/mail/email_turn_check.h"
#include "tools/mail/exchange_records.h"
#include "tools/mail/game_view.h"
#include "tools/mail/turn_check.h"

namespace truv::tools {

namespace {

std::string Numbered(const MailRecord& record) {
  return "#" + std::to_string(record.number);
}

// Only changes the state; the later DeliverOldest of the same run picks the record up. Refuse must
// not return here, since record is dereferenced right after the null check.
void Accept(EmailDrive& drive, int number, std::ostream& out) {
  MailRecord* record = drive.history.Find(number);
  if (record == nullptr || record->kind != MailRecord::Kind::kReceived)
    Refuse("the e-mail history holds no received turn #" + std::to_string(number));
  if (record->state != MailRecord::State::kHeld)
    Refuse("#" + std::to_string(number) + " is not held but " + StateName(record->state));
  drive.history.SetState(*record, MailRecord::State::kAccepted);
  out << "accepted " << Numbered(*record) << ": " << DescribeTurn(record->record) << " from "
      << Quoted(record->player) << ", held because " << record->reason << "\n";
}

class Fetch {
 public:
  Fetch(EmailDrive& drive, std::ostream& out) : drive_(drive), out_(out) {}

  void TakeInbox() {
    // The password is read and the mailbox opened before any message is looked at, so a failure
    // here leaves the history as it was.
    Mailbox mailbox(drive_.config, ReadPassword(drive_.config));
    for (const std::uint32_t uid : mailbox.FindInInbox(kTurnSubjectStart)) {
      bool too_long = false;
      const std::string message = mailbox.Fetch(uid, kLongestTurnMail, too_long);
      ReceivedMail mail;
      // An overlong message is not parsed, so its sender, subject and identifier stay empty and
      // Keep refuses it by the problem text alone.
      if (too_long)
        mail.problem = "the message is longer than any turn";
      else
        mail = ParseTurnMessage(message, kOutRecordSize);
      // Keep comes before the move: a run that stops between the two leaves the message in the
      // inbox, and the next run finds it again. In the other order the turn could be filed away
      // without ever reaching the history.
      Keep(mail);
      mailbox.MoveToFolder(uid, drive_.config.folder);
      ++events_;
    }
  }

  // Takes the first ready record, which is the oldest because records are ordered by number. With
  // #3 delivered, #4 held and #5 waiting, #5 is chosen; a held turn does not block later ones.
  // Both outcomes return, so one run writes the incoming record at most once.
  void DeliverOldest() {
    for (MailRecord& record : drive_.history.records()) {
      const bool ready = record.kind == MailRecord::Kind::kReceived &&
                         (record.state == MailRecord::State::kWaiting ||
                          record.state == MailRecord::State::kAccepted);
      if (!ready)
        continue;
      const std::string turn = DescribeTurn(record.record);
      const std::string unplayed = UnplayedIncoming();
      if (!unplayed.empty()) {
        ++events_;
        out_ << "waiting " << Numbered(record) << ", " << turn << " from " << Quoted(record.player)
             << ": " << kInPath << " still holds " << unplayed << ", not played yet\n";
        return;
      }
      // The record is stored before the state changes. An interruption in between leaves the turn
      // ready in the history, whereas the other order could mark a turn delivered that never
      // arrived.
      StoreSafely(drive_.tool.drive(), kInPath, 0, DeliveredRecordOf(record));
      drive_.history.SetState(record, MailRecord::State::kDelivered);
      ++events_;
      out_ << "delivered " << Numbered(record) << ", " << turn << " from " << Quoted(record.player)
           << ", into " << kInPath << "\n";
      return;
    }
  }

  bool turned_away() const { return turned_away_; }

  void ReportQuiet() {
    if (events_ == 0)
      out_ << "no new turn in the mailbox\n";
  }

 private:
  // Ends in one of three ways: no record is kept as refused, a message already in the history adds
  // nothing, and a real turn is added as waiting or held.
  void Keep(const ReceivedMail& mail) {
    if (!mail.record) {
      MailRecord refused;
      refused.kind = MailRecord::Kind::kReceived;
      refused.state = MailRecord::State::kRefused;
      refused.address = mail.from;
      refused.message_id = mail.message_id;
      refused.reason = mail.problem;
      const MailRecord& kept = drive_.history.Add(std::move(refused));
      out_ << "refused " << Numbered(kept) << ", a message from <" << Printable(mail.from) << "> ("
           << Quoted(mail.subject) << "): " << mail.problem << "\n";
      turned_away_ = true;
      return;
    }
    // Needs the same identifier and the same bytes. It catches a message that was kept but not
    // moved out of the inbox, and leaves turned_away_ alone.
    if (const MailRecord* earlier = drive_.history.ReceivedMessage(mail.message_id, *mail.record)) {
      out_ << "filed away a message kept before as " << Numbered(*earlier) << "\n";
      return;
    }
    MailRecord received;
    received.kind = MailRecord::Kind::kReceived;
    received.record = *mail.record;
    received.address = mail.from;
    received.message_id = mail.message_id;
    const std::optional<std::string> sender = drive_.config.PlayerAt(mail.from);
    received.player = sender.value_or("");
    // CheckTurn needs the sender's player name, so a turn from an unlisted address is held without
    // being checked.
    if (!sender) {
      received.state = MailRecord::State::kHeld;
      received.reason =
          "it comes from <" + Printable(mail.from) + ">, an address the address book does not know";
    } else {
      // Runs before Add, so the history used for the check does not yet contain the turn being
      // checked.
      const TurnCheck check = CheckTurn(drive_.history, received.record, *sender, drive_.local);
      received.state = check.trusted() ? MailRecord::State::kWaiting : MailRecord::State::kHeld;
      received.reason = check.problem;
      for (const std::string& note : check.notes)
        out_ << "note: " << note << "\n";
    }
    const MailRecord& kept = drive_.history.Add(std::move(received));
    const std::string turn = DescribeTurn(kept.record);
    if (kept.state == MailRecord::State::kHeld) {
      out_ << "held " << Numbered(kept) << ", " << turn << " from <" << Printable(kept.address)
           << ">: " << kept.reason << " (truv-mail fetch --accept " << kept.number
           << " takes it anyway)\n";
      turned_away_ = true;
    } else {
      out_ << "received " << Numbered(kept) << ", " << turn << " from " << Quoted(kept.player)
           << ": checked\n";
    }
  }

  // What the incoming record holds that the player has not answered yet, or empty.
  std::string UnplayedIncoming() {
    // An empty result means the incoming record may be overwritten; a missing file or an empty
    // record gives that at once.
    const std::optional<ExchangeFile> in = LoadIncoming(drive_.tool.drive());
    if (!in || IsEmptyRecord(in->record))
      return {};
    const std::optional<ExchangeFile> out = LoadOutgoing(drive_.tool.drive());
    const std::string out_text = out ? GameTextOf(out->record) : std::string();
    // With no outgoing file the flag is a blank and the text is empty, so a new game counts as not
    // started.
    const char out_flag = out ? OutModeFlag(out->record) : ' ';
    const std::string status(TrimRight(FieldOf(in->record, exchange_field::kStatus)));
    if (status == kNewGameStatus) {
      // A new game counts as taken up once the outgoing record has mode P or R and shows move 1.
      const bool started = (out_flag == 'P' || out_flag == 'R') && MoveNumberOf(out_text) == 1;
      return started ? std::string() : "a new game";
    }
    const std::string in_text(
        WithoutTrailingFill(FieldOf(in->record, exchange_field::kInGameText)));
    const GameView in_view = ReadGameView(in_text);
    // Only a turn with letter P waits for an answer; any other letter, or an outgoing record that
    // answers this game, frees the incoming record.
    if (in_view.turn_letter != "P" || AnswersGame(in_text, out_text, out_flag))
      return {};
    return "move " + Printable(in_view.move_counter) + " of game " + Printable(in_view.game_id);
  }

  EmailDrive& drive_;
  std::ostream& out_;
  // Set by a refused message or a held turn, and turned into the exit code at the end; a turn that
  // merely waits for its place does not set it.
  bool turned_away_ = false;
  int events_ = 0;
};

}  // namespace

int FetchTurns(EmailDrive& drive, std::optional<int> accept, std::ostream& out) {
  // Keeping the outgoing turn first puts this player's latest turn into the history that CheckTurn
  // compares against. The acceptance must also precede DeliverOldest, or the accepted turn would
  // wait for another run.
  KeepOutgoingTurn(drive, out);
  if (accept)
    Accept(drive, *accept, out);
  Fetch fetch(drive, out);
  try {
    fetch.TakeInbox();
  } catch (const MailServerError& error) {
    // A server failure does not stop delivery: turns already in the history can still go to the
    // game before the error is reported.
    fetch.DeliverOldest();
    Refuse(std::string(error.what()) + "; every turn fetched so far is kept");
  }
  fetch.DeliverOldest();
  fetch.ReportQuiet();
  return fetch.turned_away() ? kExitRefused : kExitOk;
}

}  // namespace truv::tools
