#include "platform/undo_copy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "platform/regular_file.h"

namespace truv {

namespace {

namespace fs = std::filesystem;

// The copy's layout: the mark, then the file's inode, its old length, the
// offset and the count of old bytes (little-endian), then the old bytes.
constexpr std::array<std::uint8_t, 8> kMark = {'T', 'R', 'U', 'V', 'U', 'N', 'D', 'O'};
constexpr std::size_t kFields = 4;
constexpr std::size_t kHeaderBytes = kMark.size() + 8 * kFields;

constexpr std::string_view kUndoEnding = ".truv-undo";

// The copy is named after the file, with an ending that no temporary file has,
// so that the clean-up of leftovers never takes it.
std::string UndoPath(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  std::string path;
  path.reserve(name.size() + 1 + kUndoEnding.size());
  path.append(name.substr(0, start)).append(1, '.').append(name.substr(start)).append(kUndoEnding);
  return path;
}

void PutNumber(std::vector<std::uint8_t>& out, std::uint64_t value) {
  for (int shift = 0; shift < 64; shift += 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint64_t NumberAt(const std::uint8_t* at) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i)
    value = value << 8 | at[i];
  return value;
}

struct Copy {
  std::uint64_t inode = 0;
  OldBytes old;
};

// The copy in the open file of the size, or nothing when it is not one that
// this game wrote.
std::optional<Copy> ReadCopy(int fd, std::uint64_t size) {
  if (size < kHeaderBytes || size - kHeaderBytes > UndoCopy::kLimitBytes)
    return std::nullopt;
  std::vector<std::uint8_t> bytes(size);
  const std::optional<std::size_t> got = ReadAllAt(fd, 0, bytes);
  if (!got || *got != size || !std::equal(kMark.begin(), kMark.end(), bytes.begin()))
    return std::nullopt;
  const std::uint8_t* field = bytes.data() + kMark.size();
  Copy copy;
  copy.inode = NumberAt(field);
  copy.old.file_length = NumberAt(field + 8);
  copy.old.offset = NumberAt(field + 16);
  const std::uint64_t count = NumberAt(field + 24);
  if (count != size - kHeaderBytes || copy.old.offset > copy.old.file_length ||
      count > copy.old.file_length - copy.old.offset) {
    return std::nullopt;
  }
  copy.old.bytes.assign(bytes.begin() + kHeaderBytes, bytes.end());
  return copy;
}

// Puts the copy's bytes back into the file at the name, flushed.
bool Restore(const DosDrive& drive, const char* name, const OldBytes& old) {
  const Descriptor file(::open(name, O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  return file.get() >= 0 && PutBack(file.get(), old) && FlushToDisk(drive, file.get());
}

}  // namespace

std::optional<OldBytes> ReadOldBytes(int fd, std::uint64_t file_length, std::uint64_t offset,
                                     std::size_t count) {
  OldBytes old;
  old.file_length = file_length;
  old.offset = offset;
  if (offset < file_length)
    old.bytes.resize(
        static_cast<std::size_t>(std::min<std::uint64_t>(count, file_length - offset)));
  const std::optional<std::size_t> got = ReadAllAt(fd, offset, old.bytes);
  if (!got)
    return std::nullopt;
  old.bytes.resize(*got);
  return old;
}

bool PutBack(int fd, const OldBytes& old) {
  if (!WriteAllAt(fd, old.offset, old.bytes))
    return false;
  struct stat now {};
  if (::fstat(fd, &now) != 0)
    return false;
  return static_cast<std::uint64_t>(now.st_size) <= old.file_length ||
         ::ftruncate(fd, static_cast<off_t>(old.file_length)) == 0;
}

UndoCopy::UndoCopy(const fs::path& name) : path_(UndoPath(name.native())), temp_(path_) {}

bool UndoCopy::Create(const DosDrive& drive) {
  return temp_.Create(drive);
}

bool UndoCopy::Write(const struct stat& file, const OldBytes& old) {
  ::fchmod(fd(), file.st_mode & 0666);
  std::vector<std::uint8_t> bytes(kMark.begin(), kMark.end());
  PutNumber(bytes, file.st_ino);
  PutNumber(bytes, old.file_length);
  PutNumber(bytes, old.offset);
  PutNumber(bytes, old.bytes.size());
  bytes.insert(bytes.end(), old.bytes.begin(), old.bytes.end());
  return WriteAllAt(fd(), 0, bytes);
}

bool UndoCopy::Place() {
  return temp_.RenameTo(path_);
}

bool UndoCopy::Remove() {
  return ::unlink(path_.c_str()) == 0;
}

fs::path UndoCopy::folder() const {
  return path_.parent_path();
}

void RestoreUnfinishedWrite(const DosDrive& drive, std::string_view name,
                            std::string_view dos_path) {
  const std::string path = UndoPath(name);
  // Nearly always there is none, and a look at the name tells that for less
  // than a failed open; any other answer is left to the open.
  struct stat entry {};
  if (::lstat(path.c_str(), &entry) != 0 && (errno == ENOENT || errno == ENAMETOOLONG))
    return;
  const Descriptor copy(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (copy.get() < 0) {
    // A name too long for the copy's never had one.
    if (errno == ENOENT || errno == ELOOP || errno == ENAMETOOLONG)
      return;
    ThrowFileError(dos_path, errno);
  }
  struct stat held {};
  if (::fstat(copy.get(), &held) != 0 || !S_ISREG(held.st_mode) ||
      ::flock(copy.get(), LOCK_EX | LOCK_NB) != 0 || !StillNamed(path.c_str(), copy.get())) {
    return;
  }
  const std::optional<Copy> found = ReadCopy(copy.get(), static_cast<std::uint64_t>(held.st_size));
  if (!found)
    return;
  const std::string file_name(name);
  struct stat file {};
  const bool same_file = ::stat(file_name.c_str(), &file) == 0 && file.st_ino == found->inode;
  if (same_file && !Restore(drive, file_name.c_str(), found->old))
    ThrowFileError(dos_path, errno);
  if (::unlink(path.c_str()) != 0)
    ThrowFileError(dos_path, errno);
  FlushFolderToDisk(drive, fs::path(path).parent_path());
}

}  // namespace truv
