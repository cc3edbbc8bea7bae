// A turn that comes by e-mail, from any bytes: the message taken apart, then the
// turn checked against a history that holds one earlier turn of this player's.
//
// Input: a length word and the record BORIS sent last (none when empty); a mode
// byte; then to the end either a whole message (even mode) or the record itself
// (odd mode).
//
// Whatever the bytes, the message yields either a record of exactly one record's
// length or the reason it holds none; the check ends with a verdict; a turn it
// trusts comes with the turns that lead to it, the last of them leaving the
// turn's own board.
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "mail/exchange.h"
#include "platform/run_end.h"
#include "tools/common/tool_cli.h"
#include "tools/common/tool_run.h"
#include "tools/mail/email_history.h"
#include "tools/mail/email_message.h"
#include "tools/mail/email_turn_check.h"
#include "tools/mail/game_view.h"

namespace truv::fuzz {
namespace {

namespace fs = std::filesystem;

std::string AsRecord(std::string_view bytes) {
  std::string record(bytes.substr(0, kOutRecordSize));
  record.resize(kOutRecordSize, '\0');
  return record;
}

void RequireLeadsToBoard(const tools::TurnCheck& check, const std::string& record) {
  Require(!check.steps.empty(), "a trusted turn comes with the turns that lead to it");
  const tools::GameView view = tools::ReadGameView(tools::GameTextOf(record));
  const Board& after = check.steps.back().after;
  for (int row = 1; row <= kBoardSide; ++row) {
    for (int col = 1; col <= kBoardSide; ++col)
      Require(after.At(row, col) == view.board_rows[row][static_cast<std::size_t>(col - 1)],
              "the last turn found leaves the turn's own board");
  }
}

}  // namespace

void TestOneInput(InputReader& input) {
  const std::string known(input.Bytes(input.Word()));
  const std::uint8_t mode = input.Byte();
  const std::string_view rest = input.Rest();

  std::string record;
  if (mode % 2 == 0) {
    const tools::ReceivedMail mail = tools::ParseTurnMessage(rest, kOutRecordSize);
    Require(mail.record.has_value() == mail.problem.empty(),
            "a message holds a record or says why not");
    if (!mail.record)
      return;
    Require(mail.record->size() == kOutRecordSize, "a record is one record long");
    record = *mail.record;
  } else {
    record = AsRecord(rest);
  }

  const fs::path folder = ScratchDrive() / "email-history";
  std::error_code error;
  fs::remove_all(folder, error);
  try {
    tools::MailHistory history(folder);
    if (!known.empty()) {
      tools::MailRecord sent;
      sent.kind = tools::MailRecord::Kind::kSent;
      sent.state = tools::MailRecord::State::kSent;
      sent.record = AsRecord(known);
      sent.player = "BORIS";
      history.Add(sent);
    }
    const tools::TurnCheck check = tools::CheckTurn(history, record, "ANNA", "BORIS");
    if (check.trusted())
      RequireLeadsToBoard(check, record);
  } catch (const tools::ToolError&) {
  } catch (const RunEnd&) {
  }
}

}  // namespace truv::fuzz
