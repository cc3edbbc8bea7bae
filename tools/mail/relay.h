#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "platform/files.h"

namespace truv::tools {

// One pass of the relay over the players' drives: takes every new outgoing record
// into the history, then delivers each waiting record as the incoming record of the
// drive of the player it goes to (the next player; for a game's end, every other
// player). A drive belongs to the player its registry names as the local player.
// An incoming game the player has not played yet is never overwritten: the record
// waits in the history for the next pass. A turn that does not follow its game's
// last carried turn is held in the history as refused. Returns the exit code: 1
// when a record waits for a player none of the drives belongs to. A test may make
// writes to the history fail.
int RelayPass(const std::vector<std::filesystem::path>& drive_dirs,
              const std::filesystem::path& history_dir, std::ostream& out,
              WriteFaultInjector inject_fault = nullptr);

}  // namespace truv::tools
