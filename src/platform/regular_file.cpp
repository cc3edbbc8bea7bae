#include "platform/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace truv {

namespace {

void RequireRegular(const struct stat& info, std::string_view dos_path) {
  if (S_ISDIR(info.st_mode))
    ThrowFileError(dos_path, EISDIR);
  if (!S_ISREG(info.st_mode))
    ThrowFileError(dos_path, "not a regular file");
}

}  // namespace

std::optional<RegularFile> OpenRegularIfPresent(const std::filesystem::path& host, int flags,
                                                std::string_view dos_path) {
  // A look first, so that a device is never opened; fstat then checks what was
  // opened, in case the name changed in between.
  struct stat seen {};
  if (::stat(host.c_str(), &seen) != 0) {
    const int error = errno;
    struct stat link {};
    if (error == ENOENT && ::lstat(host.c_str(), &link) != 0)
      return std::nullopt;
    ThrowFileError(dos_path, error);
  }
  RequireRegular(seen, dos_path);
  RegularFile file;
  file.fd = ::open(host.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file.fd < 0)
    ThrowFileError(dos_path, errno);
  if (::fstat(file.fd, &file.info) != 0) {
    const int error = errno;
    ::close(file.fd);
    ThrowFileError(dos_path, error);
  }
  if (!S_ISREG(file.info.st_mode))
    ::close(file.fd);
  RequireRegular(file.info, dos_path);
  return file;
}

bool FlushToDisk(const DosDrive& drive, int fd) {
  drive.CountFlush();
  return ::fsync(fd) == 0;
}

}  // namespace truv
