/*
 * Sets up a whole run on the headless machine for a test, and reads and writes files as raw bytes.
 * A test loads keys and makes folders first, then drives the run inside ExpectEnd, which turns the
 * exception that ends a run into a value the test can compare.
 */
#include "support/test_rig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/start_up.h"
#include "tools/art/artwork.h"

namespace truv::test {

TestRig::TestRig(std::string_view command_line, DateTime when)
    : HeadlessMachine({.fixed_time = when}), run(platform, command_line) {
  FillKeyTable(run);
}

void TestRig::Keys(std::string_view script) {
  std::string error;
  auto keys = ParseKeyScript(script, &error);
  // A script that does not parse throws before Load is reached, so the keys loaded earlier stay.
  if (!keys)
    throw std::invalid_argument(error);
  keyboard.Load(std::move(*keys));
}

void TestRig::InstallPictures() {
  WriteArtwork(drive_dir());
}

void TestRig::MakeTruvFolder() {
  std::filesystem::create_directories(drive_dir() / "TRUV");
}

RunEnd TestRig::ExpectEnd(const std::function<void()>& call) {
  try {
    call();
  } catch (const RunEnd& end) {
    // Only a RunEnd is caught; another exception goes on to the test.
    return end;
  }
  ADD_FAILURE() << "the run did not end";
  return RunEnd(-1, "did not end");
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

}  // namespace truv::test
