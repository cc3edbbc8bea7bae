#pragma once

#include <ostream>

#include "tools/common/tool_run.h"

namespace truv::tools {

// Both exchange files of the drive, decoded field by field.
void ShowExchangeFiles(ToolRun& tool, std::ostream& out);

}  // namespace truv::tools
