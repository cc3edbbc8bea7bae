#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/fixed_clock.h"
#include "platform/headless/recorders.h"
#include "platform/headless/scratch_folder.h"
#include "platform/headless/script_keyboard.h"
#include "platform/memory_files.h"
#include "platform/platform.h"

namespace truv {

// How a headless machine is set up; what is left out takes the value most runs want.
struct HeadlessSetup {
  // The DOS drive; a scratch folder of the machine's own, gone with it, when empty
  // (in memory: the name of its top folder, "/drive" when empty).
  std::filesystem::path drive_dir{};
  // Where DOS paths that do not start at the drive are found; the drive when empty.
  std::filesystem::path current_dir{};
  // The date and time of the whole run; the machine's own clock when empty.
  std::optional<DateTime> fixed_time{};
  // A long fuzzing session hands the speaker more tunes than are worth keeping.
  bool keep_tunes = true;
  // The drive's folders and files in memory_files instead of on the host.
  bool drive_in_memory = false;
};

// The machine without a window that truv-headless, the tests, the tools, the
// fuzz targets and the benchmarks run the game on: both display pages in memory
// with a log of every text written, a keyboard typing a key script (empty until
// loaded), a speaker that records its tunes, a clock and a drive.
class HeadlessMachine {
 public:
  explicit HeadlessMachine(const HeadlessSetup& setup = {});
  HeadlessMachine(const HeadlessMachine&) = delete;
  HeadlessMachine& operator=(const HeadlessMachine&) = delete;

  // The same machine with another keyboard in front of the script, such as the
  // computer typing between the script's keys.
  Platform TypedBy(Keyboard& typing) { return {display, typing, speaker, clock, drive}; }

 private:
  std::unique_ptr<ScratchFolder> own_drive_;
  FixedClock fixed_clock_;
  SystemClock system_clock_;

 public:
  Display display;
  TextLog text_log;
  ScriptKeyboard keyboard{{}};
  LogSpeaker speaker;
  Clock& clock;
  MemoryFiles memory_files;  // the drive, when it is in memory
  DosDrive drive;
  Platform platform;
};

}  // namespace truv
