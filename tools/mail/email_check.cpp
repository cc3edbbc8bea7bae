#include "mail/email_check.h"

#include <system_error>

#include "common/dos_bytes.h"
#include "mail/email_history.h"
#include "mail/email_turn_check.h"
#include "mail/exchange.h"
#include "mail/exchange_records.h"
#include "mail/game_view.h"
#include "mail/mail_state.h"

namespace truv::tools {

namespace {

const MailRecord* DeliveredAs(ToolRun& tool, const MailHistory& history,
                              std::string_view in_record) {
  for (const MailRecord& record : history.records()) {
    if (record.kind == MailRecord::Kind::kReceived && !record.record.empty() &&
        DeliveredRecordOf(tool, record) == in_record)
      return &record;
  }
  return nullptr;
}

// The incoming game as the mover's outgoing record was: the text, the player here
// named as the next one, the turn letter as the mode.
std::string AsOutgoing(std::string_view game_text, const std::string& local,
                       const std::string& letter) {
  std::string record(kOutRecordSize, ' ');
  PutField(record, exchange_field::kOutGameText, game_text);
  PutField(record, exchange_field::kNextPlayerName, local);
  PutField(record, exchange_field::kModeFlag, letter.substr(0, 1));
  return record;
}

}  // namespace

void CheckIncomingTurn(ToolRun& tool, const std::filesystem::path& drive_dir, CheckReport& report) {
  std::error_code error;
  const std::filesystem::path folder = drive_dir / kMailHistoryName;
  if (!std::filesystem::is_directory(folder, error))
    return;
  const std::optional<ExchangeFile> in = LoadIncoming(tool.drive());
  if (!in)
    return;
  const std::string text(WithoutTrailingFill(FieldOf(in->record, exchange_field::kInGameText)));
  const GameView view = ReadGameView(tool, text);
  if (view.turn_letter != "P" && view.turn_letter != "R")
    return;
  const MailHistory history(folder);
  const std::string local = tool.LocalPlayer();
  const MailRecord* received = DeliveredAs(tool, history, in->record);
  if (received != nullptr && received->accepted) {
    report.notes.push_back("the turn came by e-mail from " + Quoted(received->player) + " (#" +
                           std::to_string(received->number) +
                           ") and was taken although it was held: " + received->reason);
    return;
  }
  const std::string sender =
      received != nullptr
          ? received->player
          : std::string(TrimRight(FieldOf(in->record, exchange_field::kSenderName)));
  const std::string record =
      received != nullptr ? received->record : AsOutgoing(text, local, view.turn_letter);
  const TurnCheck check =
      CheckTurn(tool, history, record, sender, local, received ? received->number : 0);
  if (!check.trusted()) {
    report.problems.push_back("the turn fails the check against this player's e-mail history: " +
                              check.problem);
    return;
  }
  report.notes.push_back("the turn passes the check against this player's e-mail history");
}

}  // namespace truv::tools
