/*
 * Sets up a Run on a headless machine for one drive directory and reads the local player's name
 * through it.
 */
#include "tools/common/tool_run.h"

#include <system_error>

#include "registry/registry.h"
#include "ui/text.h"

namespace truv::tools {

ToolRun::ToolRun(const std::filesystem::path& drive_dir, const std::filesystem::path& current_dir)
    : machine_({drive_dir, current_dir}), run_(machine_.platform, "") {}

std::string ToolRun::LocalPlayer() {
  std::error_code error;
  // A registry that is missing or cannot be examined gives an empty name before any read.
  if (!std::filesystem::exists(machine_.drive.Resolve(kRegistryPath), error))
    return {};
  ReadLocalPlayer(run_.platform.drive, run_.registry);
  return std::string(TrimRight(run_.registry.LocalPlayerName));
}

}  // namespace truv::tools
