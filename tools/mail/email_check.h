#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/common/tool_run.h"
#include "tools/mail/email_history.h"
#include "tools/mail/email_turn_check.h"
#include "tools/mail/mail_check.h"

namespace truv::tools {

// The turn the incoming record holds, as the turn check takes it.
struct IncomingTurn {
  std::string record;  // as the mover's outgoing record was
  std::string sender;
  const MailRecord* received = nullptr;  // when it came by e-mail
};

// The turn in the incoming record, or nothing when it holds no game in progress or
// at its end.
std::optional<IncomingTurn> FindIncomingTurn(ToolRun& tool, const MailHistory& history,
                                             const std::string& local);

// The turn check of the incoming turn against the e-mail history, which leaves out
// the record the turn came in.
TurnCheck CheckIncoming(const MailHistory& history, const IncomingTurn& turn,
                        const std::string& local);

// When the drive keeps an e-mail history: whether the incoming turn passes the turn
// check against it, or was taken although it was held.
void CheckIncomingTurn(ToolRun& tool, const std::filesystem::path& drive_dir, CheckReport& report);

}  // namespace truv::tools
