#pragma once

#include <filesystem>

namespace truv::tools {

// Plays the drive's mail turn as the game does, with the computer at the keys
// for the local player and no message written: the outgoing record is the
// game's own. Returns the run's exit code.
int PlayBotTurn(const std::filesystem::path& drive_dir, int level);

}  // namespace truv::tools
