// The headless machine of the whole-run benchmarks, on a drive of pictures.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/run.h"
#include "platform/headless/headless_machine.h"
#include "platform/headless/scratch_folder.h"

namespace truv::bench {

// A drive directory holding the pictures and an empty TRUV folder, in the
// folder given or the temporary folder, removed at the end.
class PictureDrive {
 public:
  explicit PictureDrive(
      const std::filesystem::path& parent = std::filesystem::temp_directory_path());
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  ScratchFolder folder_;
};

// The headless machine as truv-headless sets it up, with a run on it.
struct HeadlessRun : HeadlessMachine {
  HeadlessRun(const std::filesystem::path& drive_dir, std::vector<std::string> keys,
              std::string_view command_line = "");
  Run run;
};

}  // namespace truv::bench
