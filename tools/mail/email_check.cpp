/*
 * Judges the turn in the drive's incoming record by the e-mail history. FindIncomingTurn brings
 * the turn into the form of an outgoing record, CheckIncoming hands it to CheckTurn, and
 * CheckIncomingTurn runs both and files the outcome as a note or a problem. The received pointer
 * of a turn leads into the history's records, so the history must outlive the turn.
 */
#include "tools/mail/email_check.h"

#include <system_error>

#include "mail/exchange.h"
#include "mail/mail_state.h"
#include "tools/common/dos_bytes.h"
#include "tools/mail/email_history.h"
#include "tools/mail/email_turn_check.h"
#include "tools/mail/exchange_records.h"
#include "tools/mail/game_view.h"

namespace truv::tools {

namespace {

// Compares the incoming record with each received record in its delivered form, skipping entries
// that keep no record text. The first match wins; null means that none fits.
const MailRecord* DeliveredAs(const MailHistory& history, std::string_view in_record) {
  for (const MailRecord& record : history.records()) {
    if (record.kind == MailRecord::Kind::kReceived && !record.record.empty() &&
        DeliveredRecordOf(record) == in_record)
      return &record;
  }
  return nullptr;
}

// The incoming game as the mover's outgoing record was: the text, the player here
// named as the next one, the turn letter as the mode.
std::string AsOutgoing(std::string_view game_text, const std::string& local,
                       const std::string& letter) {
  // Blanks fill every byte that the three fields below do not set.
  std::string record(kOutRecordSize, ' ');
  PutField(record, exchange_field::kOutGameText, game_text);
  PutField(record, exchange_field::kNextPlayerName, local);
  PutField(record, exchange_field::kModeFlag, letter.substr(0, 1));
  return record;
}

}  // namespace

std::optional<IncomingTurn> FindIncomingTurn(ToolRun& tool, const MailHistory& history,
                                             const std::string& local) {
  const std::optional<ExchangeFile> in = LoadIncoming(tool.drive());
  if (!in)
    return std::nullopt;
  const std::string text(WithoutTrailingFill(FieldOf(in->record, exchange_field::kInGameText)));
  const GameView view = ReadGameView(text);
  // Only a game in progress (P) or at its end (R) holds a turn to check; with any other letter
  // there is nothing to find.
  if (view.turn_letter != "P" && view.turn_letter != "R")
    return std::nullopt;
  IncomingTurn turn;
  turn.received = DeliveredAs(history, in->record);
  if (turn.received != nullptr) {
    // The history's copy is preferred, since it is the record as received, while AsOutgoing can
    // restore only three fields. The sender likewise comes from the history rather than from the
    // incoming record.
    turn.record = turn.received->record;
    turn.sender = turn.received->player;
  } else {
    turn.record = AsOutgoing(text, local, view.turn_letter);
    turn.sender = TrimRight(FieldOf(in->record, exchange_field::kSenderName));
  }
  return turn;
}

TurnCheck CheckIncoming(const MailHistory& history, const IncomingTurn& turn,
                        const std::string& local) {
  // Number 0 says that the turn matches no received record.
  return CheckTurn(history, turn.record, turn.sender, local,
                   turn.received ? turn.received->number : 0);
}

void CheckIncomingTurn(ToolRun& tool, const std::filesystem::path& drive_dir, CheckReport& report) {
  std::error_code error;
  const std::filesystem::path folder = drive_dir / kMailHistoryName;
  // Without a history folder the report stays as it is: no note and no problem.
  if (!std::filesystem::is_directory(folder, error))
    return;
  const MailHistory history(folder);
  const std::string local = tool.LocalPlayer();
  const std::optional<IncomingTurn> turn = FindIncomingTurn(tool, history, local);
  if (!turn)
    return;
  // A held turn that was accepted all the same gets a note with the reason it was held, and the
  // check is not run on it.
  if (turn->received != nullptr && turn->received->accepted) {
    report.notes.push_back("the turn came by e-mail from " + Quoted(turn->received->player) +
                           " (#" + std::to_string(turn->received->number) +
                           ") and was taken although it was held: " + turn->received->reason);
    return;
  }
  const TurnCheck check = CheckIncoming(history, *turn, local);
  if (!check.trusted()) {
    report.problems.push_back("the turn fails the check against this player's e-mail history: " +
                              check.problem);
    return;
  }
  report.notes.push_back("the turn passes the check against this player's e-mail history");
}

}  // namespace truv::tools
