#pragma once

#include <filesystem>

#include "app/run.h"
#include "platform/files.h"
#include "platform/headless/headless_machine.h"

namespace truv::tools {

// A run of the game's own code on the headless machine, with the machine's own
// clock and no keys: the tools read and decode files with exactly the game's readers.
class ToolRun {
 public:
  // Paths that do not start at the drive are taken from the current directory.
  explicit ToolRun(const std::filesystem::path& drive_dir,
                   const std::filesystem::path& current_dir = std::filesystem::current_path());
  ToolRun(const ToolRun&) = delete;
  ToolRun& operator=(const ToolRun&) = delete;

  Run& run() { return run_; }
  const DosDrive& drive() const { return machine_.drive; }
  // Where the drive's notices go (a write that took place but could not be flushed).
  void set_notice_sink(NoticeSink sink) { machine_.drive.set_notice_sink(std::move(sink)); }
  // The registry's local player, trailing blanks removed, read as the game reads it;
  // empty when there is no registry, which is never created.
  std::string LocalPlayer();

 private:
  HeadlessMachine machine_;
  Run run_;
};

}  // namespace truv::tools
