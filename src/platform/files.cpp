#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/memory_files.h"
#include "platform/regular_file.h"
#include "platform/run_end.h"

namespace truv {

namespace fs = std::filesystem;

namespace {

std::string Reason(int error) {
  switch (error) {
    case ENOENT:
      return "file not found";
    case ENOTDIR:
      return "path not found";
    case EACCES:
    case EPERM:
      return "access denied";
    case EROFS:
      return "disk is write-protected";
    case ENOSPC:
      return "disk full";
    case EISDIR:
      return "is a directory";
    default: {
      std::string text = std::strerror(error);
      for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return text;
    }
  }
}

// The entry of dir whose name matches without regard to case (or the name as
// written), and whether it is a folder, links followed: one look at the entry
// tells both.
struct Match {
  fs::path path;
  bool folder = false;
};

Match MatchEntry(const fs::path& dir, const std::string& name) {
  fs::path exact = dir / name;
  struct stat info {};
  if (::stat(exact.c_str(), &info) == 0)
    return {std::move(exact), S_ISDIR(info.st_mode)};
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
    if (SameDosName(entry.path().filename().string(), name))
      return {entry.path(), fs::is_directory(entry.path(), error)};
  }
  return {std::move(exact), false};
}

Match MatchInMemory(const MemoryFiles& files, const fs::path& dir, const std::string& name) {
  fs::path path = files.Match(dir, name);
  const bool folder = files.IsFolder(path);
  return {std::move(path), folder};
}

std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (const char c : path) {
    if (c == '\\' || c == '/') {
      if (!part.empty())
        parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty())
    parts.push_back(part);
  return parts;
}

// Control characters in a path from the command line must not reach the terminal raw.
std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || (byte >= 0x80 && byte < 0xa0)) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 15];
    } else {
      shown += c;
    }
  }
  return shown;
}

// A folder without its trailing separator, so that its parent is one level up.
fs::path Tidy(const fs::path& folder) {
  fs::path tidy = folder.lexically_normal();
  if (!tidy.has_filename() && tidy.has_parent_path() && tidy != tidy.root_path())
    tidy = tidy.parent_path();
  return tidy;
}

// How many levels the current directory lies below the drive, or 0 outside it.
int LevelsBelow(const fs::path& folder, const fs::path& drive_dir) {
  std::error_code error;
  const fs::path relative =
      fs::absolute(folder, error).lexically_relative(fs::absolute(drive_dir, error));
  int levels = 0;
  for (const fs::path& part : relative.lexically_normal()) {
    if (part == "..")
      return 0;
    if (part != "." && !part.empty())
      ++levels;
  }
  return levels;
}

}  // namespace

std::string FileErrorReason(int error) {
  return Reason(error);
}

void ThrowFileError(std::string_view dos_path, int error) {
  ThrowFileError(dos_path, std::string_view(Reason(error)));
}

std::string FileReportLine(std::string_view dos_path, std::string_view reason) {
  return "truv: " + Printable(dos_path) + ": " + std::string(reason);
}

void ThrowFileError(std::string_view dos_path, std::string_view reason) {
  throw RunEnd(1, FileReportLine(dos_path, reason));
}

bool SameDosName(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

DosDrive::DosDrive(fs::path drive_dir, fs::path current_dir)
    : drive_dir_(std::move(drive_dir)),
      current_dir_(Tidy(current_dir)),
      current_levels_(LevelsBelow(current_dir_, drive_dir_)) {}

void DosDrive::Notice(const std::string& line) const {
  if (notice_sink_) {
    notice_sink_(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

// As on DOS, ".." at the root of the drive stays there.
fs::path DosDrive::Resolve(std::string_view dos_path) const {
  std::string_view rest = dos_path;
  if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
    rest.remove_prefix(2);
  }
  const bool from_root = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
  fs::path path = from_root ? drive_dir_ : current_dir_;
  int levels = from_root ? 0 : current_levels_;
  const std::vector<std::string> parts = Components(rest);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::optional<bool> folder;
    if (parts[i] == "..") {
      if (levels > 0) {
        path = path.parent_path();
        --levels;
      }
    } else if (parts[i] != ".") {
      Match match = memory_files_ ? MatchInMemory(*memory_files_, path, parts[i])
                                  : MatchEntry(path, parts[i]);
      path = std::move(match.path);
      folder = match.folder;
      ++levels;
    }
    if (i + 1 == parts.size())
      break;
    if (!(folder ? *folder : IsFolder(path)))
      ThrowFileError(dos_path, "path not found");
  }
  return path;
}

bool DosDrive::IsFolder(const fs::path& host) const {
  std::error_code error;
  return memory_files_ ? memory_files_->IsFolder(host) : fs::is_directory(host, error);
}

DosFile DosFile::OpenInMemory(const DosDrive& drive, const fs::path& host,
                              std::string_view dos_path, FileAccess access) {
  MemoryFiles& files = *drive.memory_files();
  if (files.IsFolder(host))
    ThrowFileError(dos_path, EISDIR);
  std::string* bytes = files.Find(host);
  if (!bytes && access == FileAccess::kReadExisting)
    ThrowFileError(dos_path, ENOENT);
  DosFile file(drive, -1, std::string(dos_path));
  file.memory_ = bytes ? bytes : &files.Open(host);
  return file;
}

DosFile DosFile::Open(const DosDrive& drive, std::string_view dos_path, FileAccess access) {
  const fs::path host = drive.Resolve(dos_path);
  if (drive.memory_files())
    return OpenInMemory(drive, host, dos_path, access);
  if (access == FileAccess::kReadExisting) {
    const std::optional<RegularFile> file = OpenRegularIfPresent(drive, host, O_RDONLY, dos_path);
    if (!file)
      ThrowFileError(dos_path, ENOENT);
    return DosFile(drive, file->fd, std::string(dos_path));
  }
  for (;;) {
    if (const std::optional<RegularFile> file = OpenRegularIfPresent(drive, host, O_RDWR, dos_path))
      return DosFile(drive, file->fd, std::string(dos_path));
    // O_EXCL creates nothing through a link, and loses no race with another creator.
    const int fd = ::open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0)
      return DosFile(drive, fd, std::string(dos_path));
    if (errno != EEXIST)
      ThrowFileError(dos_path, errno);
  }
}

DosFile::DosFile(DosFile&& other) noexcept
    : drive_(other.drive_),
      fd_(std::exchange(other.fd_, -1)),
      memory_(std::exchange(other.memory_, nullptr)),
      written_(other.written_),
      dos_path_(std::move(other.dos_path_)) {}

DosFile::~DosFile() {
  if (fd_ >= 0)
    ::close(fd_);
}

void DosFile::Fail(int error) const {
  ThrowFileError(dos_path_, error);
}

std::uint64_t DosFile::Length() const {
  if (memory_)
    return memory_->size();
  struct stat info {};
  if (::fstat(fd_, &info) != 0)
    Fail(errno);
  return static_cast<std::uint64_t>(info.st_size);
}

std::size_t DosFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) const {
  if (memory_) {
    const std::size_t start = std::min<std::uint64_t>(offset, memory_->size());
    const std::size_t count = std::min(bytes.size(), memory_->size() - start);
    if (count > 0)
      std::memcpy(bytes.data(), memory_->data() + start, count);
    return count;
  }
  const std::optional<std::size_t> got = ReadAllAt(fd_, offset, bytes);
  if (!got)
    Fail(errno);
  return *got;
}

void DosFile::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  written_ = true;
  if (memory_) {
    StoreAt(*memory_, offset, bytes);
    return;
  }
  if (!WriteAllAt(fd_, offset, bytes))
    Fail(errno);
}

void DosFile::Close() {
  memory_ = nullptr;
  const int fd = std::exchange(fd_, -1);
  if (fd < 0)
    return;
  if (written_ && !FlushToDisk(*drive_, fd) && errno != EINVAL && errno != EROFS) {
    const int error = errno;
    ::close(fd);
    Fail(error);
  }
  if (::close(fd) != 0)
    Fail(errno);
}

}  // namespace truv
