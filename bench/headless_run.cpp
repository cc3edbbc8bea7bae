#include "headless_run.h"

#include <stdlib.h>

#include <stdexcept>

#include "art/artwork.h"

namespace truv::bench {

PictureDrive::PictureDrive(const std::filesystem::path& parent) {
  std::string pattern = (parent / "truv-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make a temporary directory");
  path_ = pattern;
  WriteArtwork(path_);
}

PictureDrive::~PictureDrive() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

HeadlessRun::HeadlessRun(const std::filesystem::path& drive_dir, std::vector<std::string> keys,
                         std::string_view command_line)
    : keyboard(std::move(keys)),
      drive(drive_dir, drive_dir),
      platform{display, keyboard, speaker, clock, drive},
      run(platform, command_line) {
  text_log.Attach(display);
}

}  // namespace truv::bench
