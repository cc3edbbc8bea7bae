#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace truv::tools {

// truv-ai: the computer player on the command line.
int AiMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace truv::tools
