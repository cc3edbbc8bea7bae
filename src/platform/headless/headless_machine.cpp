/*
 * Assembles the headless machine from its setup: it picks the folder for the drive, the clock and
 * where files are kept, then ties the parts into one Platform.
 */
#include "platform/headless/headless_machine.h"

namespace truv {

namespace {

std::unique_ptr<ScratchFolder> OwnDriveUnless(const HeadlessSetup& setup) {
  // A scratch folder is made only when no folder is named and files stay on the host.
  const bool own = setup.drive_dir.empty() && !setup.drive_in_memory;
  return own ? std::make_unique<ScratchFolder>() : nullptr;
}

std::filesystem::path DriveDirOf(const HeadlessSetup& setup, const ScratchFolder* own_drive) {
  if (own_drive)
    return own_drive->path();
  return setup.drive_dir.empty() ? "/drive" : setup.drive_dir;
}

DosDrive DriveOf(const HeadlessSetup& setup, const ScratchFolder* own_drive) {
  const std::filesystem::path drive_dir = DriveDirOf(setup, own_drive);
  return DosDrive(drive_dir, setup.current_dir.empty() ? drive_dir : setup.current_dir);
}

}  // namespace

// Members are built in the order of their declaration: the scratch folder and both clocks must
// exist before drive and clock use them.
HeadlessMachine::HeadlessMachine(const HeadlessSetup& setup)
    : own_drive_(OwnDriveUnless(setup)),
      fixed_clock_(setup.fixed_time.value_or(DateTime{})),
      speaker(setup.keep_tunes),
      clock(setup.fixed_time ? static_cast<Clock&>(fixed_clock_) : system_clock_),
      drive(DriveOf(setup, own_drive_.get())),
      platform{display, keyboard, speaker, clock, drive} {
  text_log.Attach(display);
  if (setup.drive_in_memory) {
    memory_files.AddFolder(drive.drive_dir());
    // A lone "." resolves to the current directory without touching the host, so this works before
    // the switch to memory.
    memory_files.AddFolder(drive.Resolve("."));
    drive.KeepFilesIn(&memory_files);
  }
}

}  // namespace truv
