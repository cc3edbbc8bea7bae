#pragma once

#include <string_view>

#include "platform/files.h"

namespace truv {

// An advisory lock (flock) on a file for the span of a read-modify-write, so
// that writers in other processes wait for one another. The file is created
// empty when missing, as any open of it by the game would. Since a write may
// replace the file by rename, the lock is taken again until it is held on the
// file that the name leads to. A drive in memory takes no lock.
class FileLock {
 public:
  static FileLock Exclusive(const DosDrive& drive, std::string_view dos_path);
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&&) = delete;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();  // releases the lock

 private:
  explicit FileLock(int fd) : fd_(fd) {}

  int fd_ = -1;
};

}  // namespace truv
