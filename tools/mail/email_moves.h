#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "tools/common/tool_run.h"

namespace truv::tools {

// Each move made since this player's last turn, up to the incoming turn: who moved,
// where, and the board after it with the placed and turned counters marked. With a
// folder, each board is also drawn as the game draws it into a 640 x 350 picture,
// move-1.png onwards.
void ShowMovesSinceLastTurn(ToolRun& tool, const std::filesystem::path& drive_dir,
                            const std::optional<std::filesystem::path>& png_dir, std::ostream& out);

}  // namespace truv::tools
