/*
 * Creates uniquely named, locked files to rename over a target, and deletes those left behind. The
 * lock joins the two: Create keeps it on the open descriptor, and the clean-up unlinks only a file
 * it can lock itself. path_ is set only while the temporary name is this object's to remove.
 */
#include "platform/temporary_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>

#include "platform/regular_file.h"

namespace truv {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMark = ".truv-";
constexpr std::size_t kUniqueChars = 6;  // what mkstemp puts in place of XXXXXX

}  // namespace

bool IsTemporaryName(std::string_view name) {
  const std::size_t tail = kMark.size() + kUniqueChars;
  // At least 14 characters: ".a.truv-Ab12Cd" is a dot, one character of the target's name and the
  // 12 of the tail.
  return name.size() > tail + 1 && name[0] == '.' &&
         name.substr(name.size() - tail, kMark.size()) == kMark;
}

void RemoveLeftoverTemporaries(const fs::path& folder) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (!IsTemporaryName(entry.path().filename().string()))
      continue;
    // O_NONBLOCK keeps a FIFO of such a name from stalling the open; O_NOFOLLOW refuses a symbolic
    // link.
    const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
      continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(entry.path().c_str());
    ::close(fd);
  }
}

TemporaryFile::TemporaryFile(const fs::path& target)
    : folder_(target.parent_path()),
      pattern_(
          (folder_ / ("." + target.filename().string() + std::string(kMark) + "XXXXXX")).string()) {
}

TemporaryFile::~TemporaryFile() {
  // Unlinked before the close, so the lock is held until the name is gone.
  if (!path_.empty())
    ::unlink(path_.c_str());
  if (fd_ >= 0)
    ::close(fd_);
}

bool TemporaryFile::Create(const DosDrive& drive) {
  const fs::path folder = folder_.empty() ? fs::path(".") : folder_;
  if (drive.IsFirstLook(FirstLook::kLeftoverTemporaries, folder.native()))
    RemoveLeftoverTemporaries(folder);
  for (;;) {
    // mkostemp overwrites the X's in place, so each try needs a fresh copy.
    std::string path = pattern_;
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0)
      return false;
    // Another run's clean-up may have taken the file for a leftover before it
    // was locked; then it is gone, and a new one is made.
    ::flock(fd, LOCK_EX);
    if (StillNamed(path.c_str(), fd)) {
      fd_ = fd;
      path_ = path;
      return true;
    }
    ::close(fd);
  }
}

bool TemporaryFile::RenameTo(const fs::path& target) {
  if (::rename(path_.c_str(), target.c_str()) != 0)
    return false;
  // Empty, it stops the destructor from unlinking; fd_ stays open until then.
  path_.clear();
  return true;
}

}  // namespace truv
