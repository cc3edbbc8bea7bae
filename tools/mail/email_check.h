#pragma once

#include <filesystem>

#include "common/tool_run.h"
#include "mail/mail_check.h"

namespace truv::tools {

// When the drive keeps an e-mail history: whether the incoming turn passes the turn
// check against it, or was taken although it was held.
void CheckIncomingTurn(ToolRun& tool, const std::filesystem::path& drive_dir, CheckReport& report);

}  // namespace truv::tools
