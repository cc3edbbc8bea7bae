#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/common/tool_run.h"

namespace truv::tools {

// Whether the incoming record holds something a run can go on with.
struct CheckReport {
  std::vector<std::string> problems;  // each one stops the run from taking its turn
  std::vector<std::string> notes;     // worth knowing, but the run goes on
  std::string verdict;                // what the next run does, when there are no problems

  bool ready() const { return problems.empty(); }
};

CheckReport CheckIncoming(ToolRun& tool);
// What the set-up of a new game needs from the drive's registry.
CheckReport CheckNewGameSetUp(ToolRun& tool);

void PrintCheckReport(std::ostream& out, const CheckReport& report);

}  // namespace truv::tools
