#include "platform/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace truv {

namespace {

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

class SafeWrite {
 public:
  SafeWrite(std::string_view dos_path, const WriteFaultInjector& inject_fault)
      : dos_path_(dos_path), inject_fault_(inject_fault) {}
  SafeWrite(const SafeWrite&) = delete;
  SafeWrite& operator=(const SafeWrite&) = delete;
  ~SafeWrite() {
    if (temp_fd_ >= 0)
      ::close(temp_fd_);
    if (!temp_path_.empty())
      ::unlink(temp_path_.c_str());
  }

  // Runs one step, unless a test makes it fail; a failed step ends the run.
  template <typename Action>
  void Step(WriteStep step, Action action) const {
    const int injected = inject_fault_ ? inject_fault_(step) : 0;
    if (injected != 0)
      ThrowFileError(dos_path_, injected);
    if (!action())
      ThrowFileError(dos_path_, errno);
  }

  void Run(const std::filesystem::path& target, std::uint64_t offset,
           std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> contents = OldContents(target);
    const std::uint64_t end = offset + bytes.size();
    if (contents.size() < end)
      contents.resize(end, 0);
    std::copy(bytes.begin(), bytes.end(), contents.begin() + static_cast<std::ptrdiff_t>(offset));

    const std::filesystem::path folder = target.parent_path();
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    Step(WriteStep::kCreateTemporary, [&] {
      temp_fd_ = ::mkstemp(pattern.data());
      if (temp_fd_ < 0)
        return false;
      temp_path_ = pattern;
      return true;
    });
    // mkstemp makes a private file; the record keeps the old file's mode, or a new
    // file's usual one, so that the mail program can still read it.
    ::fchmod(temp_fd_, old_mode_ != 0 ? old_mode_ : NewFileMode());
    Step(WriteStep::kWriteTemporary, [&] { return WriteAll(contents); });
    Step(WriteStep::kSyncTemporary, [&] { return ::fsync(temp_fd_) == 0; });
    ::close(std::exchange(temp_fd_, -1));
    Step(WriteStep::kRename, [&] { return ::rename(temp_path_.c_str(), target.c_str()) == 0; });
    temp_path_.clear();
    Step(WriteStep::kSyncFolder, [&] {
      const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (folder_fd < 0)
        return false;
      const bool synced = ::fsync(folder_fd) == 0;
      ::close(folder_fd);
      return synced;
    });
  }

 private:
  std::vector<std::uint8_t> OldContents(const std::filesystem::path& target) {
    std::vector<std::uint8_t> contents;
    const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      if (errno != ENOENT)
        ThrowFileError(dos_path_, errno);
      return contents;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0)
      old_mode_ = info.st_mode & 07777;
    std::uint8_t chunk[4096];
    for (;;) {
      const ssize_t got = ::read(fd, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR)
        continue;
      if (got < 0) {
        const int error = errno;
        ::close(fd);
        ThrowFileError(dos_path_, error);
      }
      if (got == 0)
        break;
      contents.insert(contents.end(), chunk, chunk + got);
    }
    ::close(fd);
    return contents;
  }

  bool WriteAll(const std::vector<std::uint8_t>& contents) const {
    std::size_t done = 0;
    while (done < contents.size()) {
      const ssize_t put = ::write(temp_fd_, contents.data() + done, contents.size() - done);
      if (put < 0 && errno == EINTR)
        continue;
      if (put < 0)
        return false;
      done += static_cast<std::size_t>(put);
    }
    return true;
  }

  std::string dos_path_;
  const WriteFaultInjector& inject_fault_;
  int temp_fd_ = -1;
  std::string temp_path_;
  mode_t old_mode_ = 0;
};

}  // namespace

void StoreBytesSafely(const DosDrive& drive, std::string_view dos_path, std::uint64_t offset,
                      std::span<const std::uint8_t> bytes) {
  SafeWrite write(dos_path, drive.write_fault_injector());
  write.Run(drive.Resolve(dos_path), offset, bytes);
}

}  // namespace truv
