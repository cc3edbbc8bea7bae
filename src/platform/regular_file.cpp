/*
 * Opens host files only if they are regular, and wraps the POSIX calls for flushing them, reading
 * and writing at an offset, and checking that a name still leads to an open file. Opening raises
 * the file error of the DOS path, while the helpers return their failure and leave the report to
 * the caller.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/undo_copy.h"

namespace truv {

namespace {

void RequireRegular(const struct stat& info, std::string_view dos_path) {
  if (S_ISDIR(info.st_mode))
    ThrowFileError(dos_path, EISDIR);
  if (!S_ISREG(info.st_mode))
    ThrowFileError(dos_path, "not a regular file");
}

}  // namespace

std::optional<RegularFile> OpenRegularIfPresent(const DosDrive& drive, const FoundName& found,
                                                int flags, std::string_view dos_path,
                                                UndoLook look) {
  // A look first, so that a device is never opened; fstat then checks what was
  // opened, in case the name changed in between.
  const std::string& host = found.host;
  struct stat seen {};
  if (found.seen) {
    seen = *found.seen;
  } else if (::stat(host.c_str(), &seen) != 0) {
    // Saved because lstat may overwrite it. stat follows links, so ENOENT means a missing name or
    // a dangling link; only when lstat fails as well is the name taken as absent.
    const int error = errno;
    struct stat link {};
    if (error == ENOENT && ::lstat(host.c_str(), &link) != 0)
      return std::nullopt;
    ThrowFileError(dos_path, error);
  }
  RequireRegular(seen, dos_path);
  // Restoring comes before the open and fstat, so that file.info describes the file after its old
  // bytes are back.
  if (look == UndoLook::kEveryOpen || drive.IsFirstLook(FirstLook::kUndoCopy, host))
    RestoreUnfinishedWrite(drive, host, dos_path);
  RegularFile file;
  // O_NONBLOCK keeps the open from waiting if a named pipe has taken the name since the look.
  file.fd = ::open(host.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file.fd < 0)
    ThrowFileError(dos_path, errno);
  if (::fstat(file.fd, &file.info) != 0) {
    const int error = errno;
    ::close(file.fd);
    ThrowFileError(dos_path, error);
  }
  // RegularFile does not close its descriptor, so this must happen before RequireRegular throws;
  // on success the caller has to close it.
  if (!S_ISREG(file.info.st_mode))
    ::close(file.fd);
  RequireRegular(file.info, dos_path);
  return file;
}

bool FlushToDisk(const DosDrive& drive, int fd) {
  drive.CountFlush();
  return ::fsync(fd) == 0;
}

bool FlushFolderToDisk(const DosDrive& drive, const std::filesystem::path& folder) {
  // An empty path, the parent of a bare file name, stands for the current folder.
  const Descriptor folder_fd(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return folder_fd.get() >= 0 && FlushToDisk(drive, folder_fd.get());
}

bool WriteAllAt(int fd, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR)
      continue;
    if (put < 0)
      return false;
    // A call may write only part: after 600 of 1000 bytes, the next one writes 400 at offset +
    // 600.
    done += static_cast<std::size_t>(put);
  }
  return true;
}

std::optional<std::size_t> ReadAllAt(int fd, std::uint64_t offset, std::span<std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got =
        ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return std::nullopt;
    // The file ended early; the count returned is then smaller than the span.
    if (got == 0)
      break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

bool StillNamed(const char* host, int fd) {
  struct stat named {};
  struct stat held {};
  // Device and inode together identify a file; a name that is gone gives false.
  return ::stat(host, &named) == 0 && ::fstat(fd, &held) == 0 && named.st_dev == held.st_dev &&
         named.st_ino == held.st_ino;
}

Descriptor::~Descriptor() {
  if (fd_ >= 0)
    ::close(fd_);
}

}  // namespace truv
