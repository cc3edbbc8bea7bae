// The headless machine of the whole-run benchmarks, on a drive of pictures.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/run.h"
#include "platform/headless/recorders.h"
#include "platform/headless/script_keyboard.h"

namespace truv::bench {

// A drive directory holding the pictures and an empty TRUV folder, in the
// folder given or the temporary folder, removed at the end.
class PictureDrive {
 public:
  explicit PictureDrive(
      const std::filesystem::path& parent = std::filesystem::temp_directory_path());
  ~PictureDrive();
  PictureDrive(const PictureDrive&) = delete;
  PictureDrive& operator=(const PictureDrive&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The headless platform as truv-headless puts it together.
struct HeadlessRun {
  HeadlessRun(const std::filesystem::path& drive_dir, std::vector<std::string> keys,
              std::string_view command_line = "");
  Display display;
  TextLog text_log;
  ScriptKeyboard keyboard;
  LogSpeaker speaker;
  FixedClock clock{DateTime{1995, 5, 14, 14, 5, 33}};
  DosDrive drive;
  Platform platform;
  Run run;
};

}  // namespace truv::bench
