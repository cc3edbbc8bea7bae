#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "platform/files.h"

namespace truv {

// An open descriptor of a regular file of the host and what fstat said of it.
struct RegularFile {
  int fd = -1;
  struct stat info {};
};

// Opens the existing regular file at the host path with the flags (O_RDONLY or
// O_RDWR), following symbolic links; nothing when there is no entry of that
// name. A dangling link, a folder, a named pipe or a device is the file error of
// the DOS path: the open never waits, and a device is not even opened (what the
// look at the name saw, when it saw the name, tells). The old bytes of a write
// in place that a killed run left unfinished are put back first.
std::optional<RegularFile> OpenRegularIfPresent(const DosDrive& drive, const FoundName& found,
                                                int flags, std::string_view dos_path,
                                                UndoLook look);

// fsync, counted by the drive; false with errno set when it failed.
bool FlushToDisk(const DosDrive& drive, int fd);

// Flushes the folder itself, so that its new and removed names last; false with
// errno set when it failed.
bool FlushFolderToDisk(const DosDrive& drive, const std::filesystem::path& folder);

// pwrite until every byte is written; false with errno set when it failed.
bool WriteAllAt(int fd, std::uint64_t offset, std::span<const std::uint8_t> bytes);

// pread until the bytes are full or the file ends; the count read, or nothing
// with errno set when it failed.
std::optional<std::size_t> ReadAllAt(int fd, std::uint64_t offset, std::span<std::uint8_t> bytes);

// Whether the host path still leads to the open file: a name may be removed or
// replaced between an open and a lock.
bool StillNamed(const char* host, int fd);

// Closes the descriptor when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor();
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace truv
