/*
 * Fills a scratch drive with the pictures, and sets up a headless machine with its run and keys.
 */
#include "headless_run.h"

#include "tools/art/artwork.h"

namespace truv::bench {

PictureDrive::PictureDrive(const std::filesystem::path& parent) : folder_(parent, "truv-bench") {
  WriteArtwork(path());
}

// The base comes first, since run is built on its platform.
HeadlessRun::HeadlessRun(const std::filesystem::path& drive_dir, std::vector<std::string> keys,
                         std::string_view command_line)
    : HeadlessMachine({drive_dir, drive_dir, DateTime{1995, 5, 14, 14, 5, 33}}),
      run(platform, command_line) {
  keyboard.Load(std::move(keys));
}

}  // namespace truv::bench
