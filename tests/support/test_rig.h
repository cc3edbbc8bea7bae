#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "app/run.h"
#include "platform/headless/headless_machine.h"
#include "platform/run_end.h"

namespace truv::test {

// A temporary directory, removed with everything in it when the object goes.
using TempDir = ScratchFolder;

// A whole run on the headless machine with a drive directory of its own (also the
// current directory of its DOS paths), a key script and a fixed clock.
class TestRig : public HeadlessMachine {
 public:
  explicit TestRig(std::string_view command_line = "", DateTime when = {1995, 5, 14, 14, 5, 33});

  // Replaces the keys still to come with those of a key script.
  void Keys(std::string_view script);
  // Writes the picture files and an empty TRUV folder into the drive.
  void InstallPictures();
  // Makes the TRUV folder (without pictures).
  void MakeTruvFolder();
  // Runs the call and returns how the run ended; fails the test if it did not end.
  RunEnd ExpectEnd(const std::function<void()>& call);

  const std::filesystem::path& drive_dir() const { return drive.drive_dir(); }

  Run run;
};

// Writes bytes to a file, creating directories on the way.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& path);

}  // namespace truv::test
