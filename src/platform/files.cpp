#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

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

bool SameName(std::string_view a, std::string_view b) {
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

// The entry of dir whose name matches without regard to case, or the name as written.
fs::path MatchEntry(const fs::path& dir, const std::string& name) {
  std::error_code error;
  if (fs::exists(dir / name, error))
    return dir / name;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
    if (SameName(entry.path().filename().string(), name))
      return entry.path();
  }
  return dir / name;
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

}  // namespace

void ThrowFileError(std::string_view dos_path, int error) {
  throw RunEnd(1, "truv: " + std::string(dos_path) + ": " + Reason(error));
}

DosDrive::DosDrive(fs::path drive_dir, fs::path current_dir)
    : drive_dir_(std::move(drive_dir)), current_dir_(std::move(current_dir)) {}

fs::path DosDrive::Resolve(std::string_view dos_path) const {
  std::string_view rest = dos_path;
  if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
    rest.remove_prefix(2);
  }
  const bool from_root = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
  fs::path path = from_root ? drive_dir_ : current_dir_;
  const std::vector<std::string> parts = Components(rest);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    path = (parts[i] == "." || parts[i] == "..") ? path / parts[i] : MatchEntry(path, parts[i]);
    std::error_code error;
    if (i + 1 < parts.size() && !fs::is_directory(path, error)) {
      throw RunEnd(1, "truv: " + std::string(dos_path) + ": path not found");
    }
  }
  return path;
}

DosFile DosFile::Open(const DosDrive& drive, std::string_view dos_path, FileAccess access) {
  const fs::path host = drive.Resolve(dos_path);
  const int flags = access == FileAccess::kReadExisting ? O_RDONLY : (O_RDWR | O_CREAT);
  const int fd = ::open(host.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0)
    ThrowFileError(dos_path, errno);
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    ThrowFileError(dos_path, EISDIR);
  }
  return DosFile(fd, std::string(dos_path));
}

DosFile::DosFile(DosFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), dos_path_(std::move(other.dos_path_)) {}

DosFile::~DosFile() {
  if (fd_ >= 0)
    ::close(fd_);
}

void DosFile::Fail(int error) const {
  ThrowFileError(dos_path_, error);
}

std::uint64_t DosFile::Length() const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0)
    Fail(errno);
  return static_cast<std::uint64_t>(info.st_size);
}

std::size_t DosFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got =
        ::pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR)
        continue;
      Fail(errno);
    }
    if (got == 0)
      break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void DosFile::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (put < 0) {
      if (errno == EINTR)
        continue;
      Fail(errno);
    }
    done += static_cast<std::size_t>(put);
  }
}

void DosFile::Close() {
  const int fd = std::exchange(fd_, -1);
  if (fd < 0)
    return;
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    const int error = errno;
    ::close(fd);
    Fail(error);
  }
  if (::close(fd) != 0)
    Fail(errno);
}

}  // namespace truv
