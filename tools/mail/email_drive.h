#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/common/tool_run.h"
#include "tools/mail/email_config.h"
#include "tools/mail/email_history.h"

namespace truv::tools {

// A game directory that plays by e-mail: its settings, its history, its player.
struct EmailDrive {
  EmailDrive(ToolRun& tool, const std::filesystem::path& drive_dir,
             const std::optional<std::filesystem::path>& config_file);

  ToolRun& tool;
  EmailConfig config;
  MailHistory history;
  std::string local;  // the registry's local player
};

// The names of the players a record goes to: the next player, or for a game's end
// every other player.
std::vector<std::string> RecipientsOf(const std::string& record, const std::string& mover);

// "move 5 of game 14.05.33.1234" or "the end of game ..." for messages.
std::string DescribeTurn(const std::string& record);

}  // namespace truv::tools
