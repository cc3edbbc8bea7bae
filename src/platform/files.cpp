/*
 * Turns DOS paths into host paths and does the reading, writing and flushing of the files they
 * lead to. DosDrive walks a path name by name, matching without regard to case and remembering the
 * folders it passed; DosFile::Open takes the result and yields an object that owns either a
 * descriptor or a pointer to bytes in memory. Failures go through ThrowFileError, which ends the
 * run by throwing a RunEnd. Writes are counted on the drive, and Close must be called for them to
 * be flushed, since the destructor only closes.
 */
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
      // The system's text starts with a capital; in lower case it reads like the fixed reasons
      // above.
      for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return text;
    }
  }
}

// What stat told of an entry, links followed: one look tells whether it is
// there and whether it is a folder.
struct Match {
  bool folder = false;
  std::optional<struct stat> seen;
};

// Any failure of stat, a refused permission as much as a missing entry, comes back as an empty
// Match.
Match LookAt(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    return {};
  return {S_ISDIR(info.st_mode), info};
}

// The entry of a folder whose name matches without regard to case: path holds
// the folder up to folder_end, then the name as written, which gives way to
// the entry's own spelling when only a look through the folder finds it.
Match MatchEntry(std::string& path, std::size_t folder_end, std::string_view name) {
  // The spelling as written is tried first, which costs one stat; only a miss pays for reading the
  // whole folder.
  if (Match exact = LookAt(path); exact.seen)
    return exact;
  std::error_code error;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(path.substr(0, folder_end), error)) {
    const std::string entry_name = entry.path().filename().string();
    if (!SameDosName(entry_name, name))
      continue;
    // The path ends with the name, and SameDosName accepts only equal lengths, so the swap touches
    // just the last name: "/drive/data" becomes "/drive/DATA".
    path.replace(path.size() - name.size(), name.size(), entry_name);
    return LookAt(path);
  }
  return {};
}

// MatchEntry for a folder on the way, which the run looks up once.
Match MatchFolder(std::map<std::string, std::string>& known, std::string& path,
                  std::size_t folder_end, std::string_view name, bool use_known, bool* used_known) {
  // The key is the folder already matched plus the name as written, so each spelling of a folder
  // has its own entry. A remembered folder is returned without a stat, and used_known tells
  // FindName that the answer may be out of date.
  if (use_known) {
    if (const auto found = known.find(path); found != known.end()) {
      *used_known = true;
      path = found->second;
      return {true, std::nullopt};
    }
  }
  // MatchEntry may respell the path in place, so the key is copied before the call.
  std::string as_written = path;
  const Match match = MatchEntry(path, folder_end, name);
  // Only folders that were found are remembered; a missing one is looked for again next time.
  if (match.folder)
    known.insert_or_assign(std::move(as_written), path);
  return match;
}

// The same for a drive in memory.
Match MatchInMemory(const MemoryFiles& files, std::string& path, std::size_t folder_end,
                    std::string_view name) {
  std::optional<struct stat> seen = files.Look(path);
  if (!seen) {
    path = files.Match(std::string_view(path).substr(0, folder_end), name);
    seen = files.Look(path);
  }
  return {seen && S_ISDIR(seen->st_mode), seen};
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

std::string_view WithoutLeadingSeparators(std::string_view path) {
  while (!path.empty() && IsSeparator(path.front()))
    path.remove_prefix(1);
  return path;
}

// The first name of a path that starts with one, and the names after it.
std::pair<std::string_view, std::string_view> SplitFirstName(std::string_view path) {
  std::size_t end = 0;
  while (end < path.size() && !IsSeparator(path[end]))
    ++end;
  // Runs of separators count as one, and trailing ones vanish: "DATA\\" gives "DATA" and nothing
  // after it, so DATA is then the last name of the path.
  return {path.substr(0, end), WithoutLeadingSeparators(path.substr(end))};
}

// Control characters in a path from the command line must not reach the terminal raw.
std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || (byte >= 0x80 && byte < 0xa0)) {
      shown += "\\x";
      // Two hex digits, high half first: the escape byte 0x1b gives 1 and 11, shown as \x1b.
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
  // "/drive/sub/" has an empty last name, so its parent is "/drive/sub", the same folder without
  // the separator. The root "/" stays as it is.
  fs::path tidy = folder.lexically_normal();
  if (!tidy.has_filename() && tidy.has_parent_path() && tidy != tidy.root_path())
    tidy = tidy.parent_path();
  return tidy;
}

// How many levels the current directory lies below the drive, or 0 outside it.
int LevelsBelow(const fs::path& folder, const fs::path& drive_dir) {
  // Compares the paths as text, without following links. With the drive at "/drive", "/drive/a/b"
  // is "a/b" from there and gives 2, "/drive" itself gives 0, and "/other" starts with ".." and
  // gives 0.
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

// The fields are filled by position, so this order must stay that of FileVersion.
FileVersion VersionOf(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

bool operator==(const FileVersion& a, const FileVersion& b) {
  const auto same_time = [](const timespec& x, const timespec& y) {
    return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec;
  };
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         same_time(a.modified, b.modified) && same_time(a.changed, b.changed);
}

void AppendHostName(std::string& folder, std::string_view name) {
  // A folder that already ends in a slash gets no second one: "/" and "a" make "/a", "/drive" and
  // "a" make "/drive/a".
  if (!folder.empty() && folder.back() != '/')
    folder += '/';
  folder += name;
}

std::string HostPathInside(std::string_view folder, std::string_view name) {
  std::string path;
  path.reserve(folder.size() + 1 + name.size());
  path = folder;
  AppendHostName(path, name);
  return path;
}

bool SameDosName(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts keep bytes from 0x80 up from reaching toupper as negative values, for which it is
    // undefined.
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The level count reads both folders, which works because the class declares them before
// current_levels_.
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

// Asking also records the path, so a caller that gets true must make the look itself: the next
// question for the same kind and path gets false.
bool DosDrive::IsFirstLook(FirstLook look, std::string_view path) const {
  std::set<std::string, std::less<>>& looked = looked_.at(static_cast<std::size_t>(look));
  if (looked.contains(path))
    return false;
  looked.emplace(path);
  return true;
}

FoundName DosDrive::FindName(std::string_view dos_path) const {
  bool used_known = false;
  std::optional<FoundName> found = FindFrom(dos_path, true, &used_known);
  // A remembered folder may have been renamed since, so a miss that relied on one clears them all
  // and walks again with fresh looks. A file about to be created in a known folder takes this
  // second walk too.
  if (used_known && !(found && found->seen)) {
    known_folders_.clear();
    found = FindFrom(dos_path, false, &used_known);
  }
  if (!found)
    ThrowFileError(dos_path, "path not found");
  return std::move(*found);
}

// As on DOS, ".." at the root of the drive stays there.
std::optional<FoundName> DosDrive::FindFrom(std::string_view dos_path, bool use_known,
                                            bool* used_known) const {
  std::string_view rest = dos_path;
  // Whatever the letter, it is dropped: "C:\DATA" starts at the drive directory, "C:DATA" at the
  // current one.
  if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
    rest.remove_prefix(2);
  }
  const bool from_root = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
  // Room for every name, so that the path grows in place.
  const std::string& start = (from_root ? drive_dir_ : current_dir_).native();
  FoundName found;
  found.host.reserve(start.size() + rest.size() + 1);
  found.host = start;
  // Counts the steps that ".." may still take upwards. It starts at 0 at the root, and also when
  // the current directory lies outside the drive.
  int levels = from_root ? 0 : current_levels_;
  for (std::string_view names = WithoutLeadingSeparators(rest); !names.empty();) {
    const auto [name, after] = SplitFirstName(names);
    names = after;
    const bool last = names.empty();
    std::optional<bool> folder;
    // Only the look at the last name may be returned, so the one from the folder before is
    // dropped; a path ending in "." or ".." returns none.
    found.seen.reset();
    if (name == "..") {
      if (levels > 0) {
        found.host = fs::path(found.host).parent_path().native();
        --levels;
      }
    } else if (name != ".") {
      // The name is matched in the path's own string, which has room for it.
      const std::size_t folder_end = found.host.size();
      AppendHostName(found.host, name);
      const Match match =
          memory_files_ ? MatchInMemory(*memory_files_, found.host, folder_end, name)
          : last        ? MatchEntry(found.host, folder_end, name)
                 : MatchFolder(known_folders_, found.host, folder_end, name, use_known, used_known);
      found.seen = match.seen;
      folder = match.folder;
      ++levels;
    }
    if (last)
      break;
    // Names were looked at on the way, but "." and ".." leave folder unset and need a question of
    // their own.
    if (!(folder ? *folder : IsFolder(found.host)))
      return std::nullopt;
  }
  return found;
}

bool DosDrive::IsFolder(const fs::path& host) const {
  std::error_code error;
  // An error while asking counts as not being a folder, because the error code is dropped.
  return memory_files_ ? memory_files_->IsFolder(host.native()) : fs::is_directory(host, error);
}

DosFile DosFile::OpenInMemory(const DosDrive& drive, const std::string& host,
                              std::string_view dos_path, FileAccess access) {
  MemoryFiles& files = *drive.memory_files();
  const std::optional<struct stat> seen = files.Look(host);
  if (seen && S_ISDIR(seen->st_mode))
    ThrowFileError(dos_path, EISDIR);
  if (!seen && access == FileAccess::kReadExisting)
    ThrowFileError(dos_path, ENOENT);
  // Open has to come before the second Look below, which is dereferenced unchecked and relies on
  // the new entry being there.
  std::string* const memory = seen ? files.Find(host) : &files.Open(host);
  DosFile file(drive, -1, seen ? *seen : *files.Look(host), std::string(dos_path));
  file.memory_ = memory;
  return file;
}

DosFile DosFile::Open(const DosDrive& drive, std::string_view dos_path, FileAccess access,
                      UndoLook look) {
  if (drive.memory_files())
    return OpenInMemory(drive, drive.FindName(dos_path).host, dos_path, access);
  FoundName found = drive.FindName(dos_path);
  if (access == FileAccess::kReadExisting) {
    const std::optional<RegularFile> file =
        OpenRegularIfPresent(drive, found, O_RDONLY, dos_path, look);
    if (!file)
      ThrowFileError(dos_path, ENOENT);
    return DosFile(drive, file->fd, file->info, std::string(dos_path));
  }
  // Tries to open the file, then to create it. If another process creates it in between, O_EXCL
  // fails with EEXIST and the next turn opens that file, with the outdated look dropped first.
  for (FoundName path = std::move(found);; path.seen.reset()) {
    if (const std::optional<RegularFile> file =
            OpenRegularIfPresent(drive, path, O_RDWR, dos_path, look)) {
      return DosFile(drive, file->fd, file->info, std::string(dos_path));
    }
    // O_EXCL creates nothing through a link, and loses no race with another creator.
    const int fd =
        ::open(path.host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    struct stat created {};
    if (fd >= 0 && ::fstat(fd, &created) == 0)
      return DosFile(drive, fd, created, std::string(dos_path));
    // Kept before close, which may change errno.
    const int error = errno;
    if (fd >= 0)
      ::close(fd);
    if (error != EEXIST)
      ThrowFileError(dos_path, error);
  }
}

// The source is left with no descriptor and no memory, so its destructor closes nothing.
DosFile::DosFile(DosFile&& other) noexcept
    : drive_(other.drive_),
      fd_(std::exchange(other.fd_, -1)),
      info_(other.info_),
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

// Until the run writes to it, the file is as long as the open found it.
std::uint64_t DosFile::Length() const {
  if (memory_)
    return memory_->size();
  if (!written_)
    return static_cast<std::uint64_t>(info_.st_size);
  struct stat info {};
  if (::fstat(fd_, &info) != 0)
    Fail(errno);
  return static_cast<std::uint64_t>(info.st_size);
}

FileVersion DosFile::Version() const {
  return VersionOf(info_);
}

std::size_t DosFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) const {
  if (memory_) {
    // The start is held to the size so that the subtraction below cannot wrap. With 10 bytes, a
    // read of 4 at offset 8 gets 2, and one at offset 50 starts at 10 and gets 0.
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
  // Set before the write, so that one failing halfway still makes Length ask the system and Close
  // flush.
  written_ = true;
  drive_->CountWrite();
  if (memory_) {
    drive_->memory_files()->CountChange();
    StoreAt(*memory_, offset, bytes);
    return;
  }
  if (!WriteAllAt(fd_, offset, bytes))
    Fail(errno);
}

void DosFile::Close() {
  memory_ = nullptr;
  // The member gives up the descriptor first, so a throw below cannot lead the destructor to close
  // it twice. A file in memory has -1 here and is done.
  const int fd = std::exchange(fd_, -1);
  if (fd < 0)
    return;
  // EINVAL and EROFS are how fsync reports a file that does not support syncing, so they do not
  // count as a failed write.
  if (written_ && !FlushToDisk(*drive_, fd) && errno != EINVAL && errno != EROFS) {
    const int error = errno;
    ::close(fd);
    Fail(error);
  }
  if (::close(fd) != 0)
    Fail(errno);
}

}  // namespace truv
