#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/files.h"

namespace truv::tools {

class ToolRun;

// The tool runs that read and write the players' drives, one for each drive folder,
// made on its first pass and kept for the passes after it over the same folder.
class RelayDrives {
 public:
  RelayDrives();
  ~RelayDrives();
  RelayDrives(const RelayDrives&) = delete;
  RelayDrives& operator=(const RelayDrives&) = delete;

  ToolRun& RunFor(const std::filesystem::path& dir);

 private:
  std::map<std::filesystem::path, std::unique_ptr<ToolRun>> runs_;
};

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
// The same pass with the drives' runs of earlier passes, for a caller that makes many.
int RelayPass(const std::vector<std::filesystem::path>& drive_dirs,
              const std::filesystem::path& history_dir, std::ostream& out, RelayDrives& runs,
              WriteFaultInjector inject_fault = nullptr);

}  // namespace truv::tools
