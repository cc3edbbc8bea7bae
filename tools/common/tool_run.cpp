#include "common/tool_run.h"

#include <system_error>

#include "registry/registry.h"
#include "ui/text.h"

namespace truv::tools {

ToolRun::ToolRun(const std::filesystem::path& drive_dir, const std::filesystem::path& current_dir)
    : drive_(drive_dir, current_dir),
      platform_{display_, keyboard_, speaker_, clock_, drive_},
      run_(platform_, "") {}

std::string ToolRun::LocalPlayer() {
  std::error_code error;
  if (!std::filesystem::exists(drive_.Resolve(kRegistryPath), error))
    return {};
  ReadLocalPlayer(run_.platform.drive, run_.registry);
  return std::string(TrimRight(run_.registry.LocalPlayerName));
}

}  // namespace truv::tools
