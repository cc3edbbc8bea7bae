#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "tools/common/tool_run.h"

namespace truv::tools {

// An exchange file as the game reads it: its first record, bytes past the end of a
// short file 0x00.
struct ExchangeFile {
  std::uint64_t file_bytes = 0;
  std::string record;
};

// The incoming file, also put into the run's InRecord so that the game's field
// readers work on it; nothing when the file does not exist. Never creates it.
std::optional<ExchangeFile> LoadIncoming(ToolRun& tool);
std::optional<ExchangeFile> LoadOutgoing(const DosDrive& drive);
std::optional<ExchangeFile> LoadIncoming(const DosDrive& drive);

std::string_view OutGameText(std::string_view out_record);
std::string_view OutNextPlayerName(std::string_view out_record);
char OutModeFlag(std::string_view out_record);

// An incoming record: blanks, with the three fields filled in.
std::string MakeInRecord(std::string_view status, std::string_view sender_name,
                         std::string_view game_text);

// What an outgoing mode letter tells the next run.
std::string ModeFlagMeaning(char flag, std::string_view next_player);

}  // namespace truv::tools
