#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/common/tool_cli.h"

namespace truv::tools {

// truv-mail with its arguments (without the program name); returns the exit code.
int MailMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const ToolEnv& env);

}  // namespace truv::tools
