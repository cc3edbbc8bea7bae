#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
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
// the DOS path: the open never waits, and a device is not even opened.
std::optional<RegularFile> OpenRegularIfPresent(const std::filesystem::path& host, int flags,
                                                std::string_view dos_path);

// fsync, counted by the drive; false with errno set when it failed.
bool FlushToDisk(const DosDrive& drive, int fd);

}  // namespace truv
