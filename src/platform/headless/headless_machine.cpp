#include "platform/headless/headless_machine.h"

namespace truv {

namespace {

std::unique_ptr<ScratchFolder> OwnDriveUnless(const std::filesystem::path& drive_dir) {
  return drive_dir.empty() ? std::make_unique<ScratchFolder>() : nullptr;
}

DosDrive DriveOf(const HeadlessSetup& setup, const ScratchFolder* own_drive) {
  const std::filesystem::path& drive_dir = own_drive ? own_drive->path() : setup.drive_dir;
  return DosDrive(drive_dir, setup.current_dir.empty() ? drive_dir : setup.current_dir);
}

}  // namespace

HeadlessMachine::HeadlessMachine(const HeadlessSetup& setup)
    : own_drive_(OwnDriveUnless(setup.drive_dir)),
      fixed_clock_(setup.fixed_time.value_or(DateTime{})),
      speaker(setup.keep_tunes),
      clock(setup.fixed_time ? static_cast<Clock&>(fixed_clock_) : system_clock_),
      drive(DriveOf(setup, own_drive_.get())),
      platform{display, keyboard, speaker, clock, drive} {
  text_log.Attach(display);
}

}  // namespace truv
