/*
 * Runs a tool's main function inside the test process with string streams for its output and a
 * chosen current folder, and returns exit code and texts together.
 */
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/record_bytes.h"
#include "support/test_rig.h"
#include "tools/common/tool_cli.h"

namespace truv::test {

struct ToolResult {
  // Stays at -1 until a run fills it in.
  int exit_code = -1;
  std::string out;
  std::string err;
};

template <typename Main>
ToolResult RunTool(Main main, const std::vector<std::string>& args,
                   const std::filesystem::path& current_dir) {
  std::ostringstream out;
  std::ostringstream err;
  tools::ToolEnv env;
  env.current_dir = current_dir;
  const int code = main(args, out, err, env);
  return {code, out.str(), err.str()};
}

// A field of the given width, blank-padded.
inline std::string Field(std::string_view text, std::size_t width) {
  std::string field(text);
  // Also cuts a longer text to the width.
  field.resize(width, ' ');
  return field;
}

}  // namespace truv::test
