/*
 * Opens the file that a DOS path names, waits for an exclusive flock on it and keeps the
 * descriptor, and with it the lock, until the FileLock is destroyed.
 */
#include "platform/file_lock.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "platform/regular_file.h"

namespace truv {

FileLock FileLock::Exclusive(const DosDrive& drive, std::string_view dos_path) {
  const std::filesystem::path host = drive.Resolve(dos_path);
  for (;;) {
    DosFile file =
        DosFile::Open(drive, dos_path, FileAccess::kReadWriteCreate, UndoLook::kEveryOpen);
    // One process alone reaches files in memory: nobody to wait for.
    if (drive.memory_files())
      return FileLock(-1);
    // The lock owns the descriptor before flock is tried, so a throw or another turn of the loop
    // closes it.
    FileLock lock(file.ReleaseDescriptor());
    int locked;
    while ((locked = ::flock(lock.fd_, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0)
      ThrowFileError(dos_path, errno);
    // A rename during the wait leaves this lock on a file without the name; the loop then opens
    // the new one.
    if (StillNamed(host.c_str(), lock.fd_))
      return lock;
  }
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock::~FileLock() {
  if (fd_ >= 0)
    ::close(fd_);
}

}  // namespace truv
