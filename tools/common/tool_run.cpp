#include "common/tool_run.h"

namespace truv::tools {

ToolRun::ToolRun(const std::filesystem::path& drive_dir)
    : drive_(drive_dir),
      platform_{display_, keyboard_, speaker_, clock_, drive_},
      run_(platform_, "") {}

}  // namespace truv::tools
