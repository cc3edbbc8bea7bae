#include "platform/safe_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/regular_file.h"
#include "platform/temporary_files.h"

namespace truv {

namespace {

namespace fs = std::filesystem;

// A file longer than this, or a record ending past it, is written in place:
// copying a whole file for a record of two thousand bytes would cost more than
// it protects.
constexpr std::uint64_t kReplaceLimitBytes = 1 << 20;

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

bool WriteAllAt(int fd, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR)
      continue;
    if (put < 0)
      return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// Stores the bytes into a file of the length; storing nothing past its end
// still makes it reach the offset, as a replacement of the whole file does.
bool StoreAt(int fd, std::uint64_t length, std::uint64_t offset,
             std::span<const std::uint8_t> bytes) {
  if (bytes.empty() && offset > length)
    return ::ftruncate(fd, static_cast<off_t>(offset)) == 0;
  return WriteAllAt(fd, offset, bytes);
}

bool ReadAll(int fd, std::vector<std::uint8_t>& contents) {
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t got =
        ::pread(fd, contents.data() + done, contents.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return false;
    if (got == 0)
      break;
    done += static_cast<std::size_t>(got);
  }
  contents.resize(done);
  return true;
}

// The real file behind the name when it may be replaced by rename, or nothing
// when it must be written in place to stay the same file.
std::optional<fs::path> ReplaceablePath(const fs::path& host, const RegularFile& file) {
  if (file.info.st_nlink != 1 || static_cast<std::uint64_t>(file.info.st_size) > kReplaceLimitBytes)
    return std::nullopt;
  std::error_code error;
  const fs::path real = fs::is_symlink(host, error) ? fs::canonical(host, error) : host;
  struct stat now {};
  if (error || ::stat(real.c_str(), &now) != 0 || now.st_dev != file.info.st_dev ||
      now.st_ino != file.info.st_ino) {
    return std::nullopt;
  }
  return real;
}

class RecordWrite {
 public:
  RecordWrite(const DosDrive& drive, std::string_view dos_path)
      : drive_(drive), dos_path_(dos_path) {}

  void Store(const fs::path& host, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    const std::optional<RegularFile> old = OpenRegularIfPresent(host, O_RDWR, dos_path_);
    if (!old) {
      CreateFile(host, offset, bytes);
      return;
    }
    const Descriptor target(old->fd);
    const std::optional<fs::path> real =
        offset + bytes.size() <= kReplaceLimitBytes ? ReplaceablePath(host, *old) : std::nullopt;
    if (real && Replace(*real, *old, offset, bytes))
      return;
    const auto length = static_cast<std::uint64_t>(old->info.st_size);
    Step(WriteStep::kWriteInPlace, [&] { return StoreAt(target.get(), length, offset, bytes); });
    Step(WriteStep::kSyncInPlace, [&] { return FlushToDisk(drive_, target.get()); });
  }

 private:
  // Runs one step, unless a test makes it fail; a failed step ends the run.
  template <typename Action>
  void Step(WriteStep step, Action action) const {
    if (const int injected = Injected(step))
      ThrowFileError(dos_path_, injected);
    if (!action())
      ThrowFileError(dos_path_, errno);
  }

  int Injected(WriteStep step) const {
    const WriteFaultInjector& inject = drive_.write_fault_injector();
    return inject ? inject(step) : 0;
  }

  void CreateFile(const fs::path& host, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    TemporaryFile temp(host);
    Step(WriteStep::kCreateTemporary, [&] { return temp.Create(); });
    ::fchmod(temp.fd(), NewFileMode());
    Step(WriteStep::kWriteTemporary, [&] { return StoreAt(temp.fd(), 0, offset, bytes); });
    Finish(temp, host);
  }

  // False when the folder takes no new file or the new file could not get the
  // old one's owner, group and mode: the caller then writes in place.
  bool Replace(const fs::path& real, const RegularFile& old, std::uint64_t offset,
               std::span<const std::uint8_t> bytes) {
    TemporaryFile temp(real);
    const int injected = Injected(WriteStep::kCreateTemporary);
    if (injected != 0)
      errno = injected;
    if (injected != 0 || !temp.Create()) {
      if (errno == EACCES || errno == EPERM)
        return false;
      ThrowFileError(dos_path_, errno);
    }
    if (::fchown(temp.fd(), old.info.st_uid, old.info.st_gid) != 0 ||
        ::fchmod(temp.fd(), old.info.st_mode & 07777) != 0) {
      return false;
    }
    std::vector<std::uint8_t> contents(static_cast<std::size_t>(old.info.st_size));
    if (!ReadAll(old.fd, contents))
      ThrowFileError(dos_path_, errno);
    const std::uint64_t end = offset + bytes.size();
    if (contents.size() < end)
      contents.resize(end, 0);
    std::copy(bytes.begin(), bytes.end(), contents.begin() + static_cast<std::ptrdiff_t>(offset));
    Step(WriteStep::kWriteTemporary, [&] { return WriteAllAt(temp.fd(), 0, contents); });
    Finish(temp, real);
    return true;
  }

  void Finish(TemporaryFile& temp, const fs::path& target) {
    Step(WriteStep::kSyncTemporary, [&] { return FlushToDisk(drive_, temp.fd()); });
    Step(WriteStep::kRename, [&] { return temp.RenameTo(target); });
    FlushFolder(target.parent_path());
  }

  // The new file is in place by now, so a failure here loses nothing that is
  // on screen; it only may not survive a power cut.
  void FlushFolder(const fs::path& folder) const {
    int error = Injected(WriteStep::kSyncFolder);
    if (error == 0) {
      const Descriptor folder_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      if (folder_fd.get() < 0 || !FlushToDisk(drive_, folder_fd.get()))
        error = errno;
    }
    if (error != 0) {
      drive_.Notice(FileReportLine(
          dos_path_,
          "written, but its folder could not be flushed to disk (" + FileErrorReason(error) + ")"));
    }
  }

  const DosDrive& drive_;
  std::string dos_path_;
};

}  // namespace

void StoreBytesSafely(const DosDrive& drive, std::string_view dos_path, std::uint64_t offset,
                      std::span<const std::uint8_t> bytes) {
  RecordWrite write(drive, dos_path);
  write.Store(drive.Resolve(dos_path), offset, bytes);
}

void CheckWritable(const DosDrive& drive, std::string_view dos_path) {
  const fs::path host = drive.Resolve(dos_path);
  if (const std::optional<RegularFile> file = OpenRegularIfPresent(host, O_RDWR, dos_path)) {
    ::close(file->fd);
    return;
  }
  const fs::path folder = host.parent_path().empty() ? fs::path(".") : host.parent_path();
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    ThrowFileError(dos_path, errno);
}

}  // namespace truv
