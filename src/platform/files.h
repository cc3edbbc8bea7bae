#pragma once

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace truv {

// The steps of a record write (see safe_write.h), in order: a replacement
// through a temporary file, or a write in place beside a copy of the old bytes.
// The folder's flush ends both ways.
enum class WriteStep {
  kCreateTemporary,
  kWriteTemporary,
  kSyncTemporary,
  kRename,
  kSyncFolder,
  kCreateUndo,
  kWriteUndo,
  kSyncUndo,
  kPlaceUndo,
  kSyncUndoFolder,
  kWriteInPlace,
  kSyncInPlace,
  kRemoveUndo,
};

// Lets a test make one step of a record write fail: returns the errno to fail with, or 0.
using WriteFaultInjector = std::function<int(WriteStep)>;

// Takes a line for standard error about something that happened without ending the run.
using NoticeSink = std::function<void(const std::string&)>;

// The DOS drive: a directory of the host. A path beginning with a backslash (or
// a drive letter and ":\") is taken from the drive directory, any other path
// from the current directory. Names match without regard to case, component by
// component; a missing file is created with the name as written.
class MemoryFiles;

// Whether two names are the same to DOS, which ignores case.
bool SameDosName(std::string_view a, std::string_view b);

// The path of a name inside a folder, spelt as std::filesystem joins them.
std::string HostPathInside(std::string_view folder, std::string_view name);
// The same, made in the folder's string.
void AppendHostName(std::string& folder, std::string_view name);

// A DOS path on the host, and what stat told of its last name when the look
// found it there (links followed); a plain string, made without a
// std::filesystem::path per step.
struct FoundName {
  std::string host;
  std::optional<struct stat> seen;
};

// What tells one state of a file from another without reading it: a
// replacement changes the inode, a write in place the size or the times.
struct FileVersion {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
};
FileVersion VersionOf(const struct stat& info);
bool operator==(const FileVersion& a, const FileVersion& b);

// The looks that a run makes once at each file or folder: for the old bytes
// that a killed write in place left, and for the temporary files of a killed
// replacement.
enum class FirstLook { kUndoCopy, kLeftoverTemporaries };
inline constexpr std::size_t kFirstLookKinds = 2;
static_assert(static_cast<std::size_t>(FirstLook::kLeftoverTemporaries) + 1 == kFirstLookKinds);

class DosDrive {
 public:
  explicit DosDrive(std::filesystem::path drive_dir,
                    std::filesystem::path current_dir = std::filesystem::current_path());
  // The host path of a DOS path. A missing directory on the way is a file error;
  // ".." never leads above the drive.
  std::filesystem::path Resolve(std::string_view dos_path) const { return FindName(dos_path).host; }
  // As Resolve, with the look at the last name. The folders on the way are
  // looked up once a run; when the last name is not found there, all of them
  // again, in case one was renamed or removed since.
  FoundName FindName(std::string_view dos_path) const;
  const std::filesystem::path& drive_dir() const { return drive_dir_; }
  bool IsFolder(const std::filesystem::path& host) const;

  // True the first time the run asks for this look at this path.
  bool IsFirstLook(FirstLook look, std::string_view path) const;

  const WriteFaultInjector& write_fault_injector() const { return write_fault_injector_; }
  void set_write_fault_injector(WriteFaultInjector injector) {
    write_fault_injector_ = std::move(injector);
  }

  // Standard error unless a test takes the notices.
  void Notice(const std::string& line) const;
  void set_notice_sink(NoticeSink sink) { notice_sink_ = std::move(sink); }

  // Keeps the drive's folders and files in memory instead of on the host; the
  // drive does not own them.
  void KeepFilesIn(MemoryFiles* files) { memory_files_ = files; }
  MemoryFiles* memory_files() const { return memory_files_; }

  // Every flush to disk (fsync of a file or a folder) made through this drive.
  void CountFlush() const { ++flush_count_; }
  std::uint64_t flush_count() const { return flush_count_; }
  // Every write made through this drive, so that what was read before one is
  // read again.
  void CountWrite() const { ++write_count_; }
  std::uint64_t write_count() const { return write_count_; }

 private:
  // Nothing when a folder on the way is missing; used_known tells whether a
  // folder came from the ones looked up before.
  std::optional<FoundName> FindFrom(std::string_view dos_path, bool use_known,
                                    bool* used_known) const;

  std::filesystem::path drive_dir_;
  std::filesystem::path current_dir_;
  int current_levels_ = 0;  // how far ".." may climb from the current directory
  // "HOST FOLDER/NAME AS WRITTEN" -> the folder that it matched.
  mutable std::map<std::string, std::string> known_folders_;
  // The paths of each FirstLook, found without a new string for each question.
  mutable std::array<std::set<std::string, std::less<>>, kFirstLookKinds> looked_;
  WriteFaultInjector write_fault_injector_;
  NoticeSink notice_sink_;
  mutable std::uint64_t flush_count_ = 0;
  mutable std::uint64_t write_count_ = 0;
  MemoryFiles* memory_files_ = nullptr;
};

enum class FileAccess {
  kReadExisting,     // the file must exist; it is only read
  kReadWriteCreate,  // created empty when missing, as a DOS random-access open does
};

// How often an open looks for the old bytes that a killed write in place left
// beside the file (see undo_copy.h): a read trusts the run's first look at the
// file, an open that a write follows looks every time.
enum class UndoLook { kOncePerRun, kEveryOpen };

// One open regular file. Any operating-system error ends the run with the
// report "truv: PATH: reason" and exit code 1 (a RunEnd); so does anything but
// a regular file (a folder, a named pipe, a device), which is never waited on.
class DosFile {
 public:
  static DosFile Open(const DosDrive& drive, std::string_view dos_path, FileAccess access,
                      UndoLook look = UndoLook::kOncePerRun);
  DosFile(DosFile&& other) noexcept;
  DosFile& operator=(DosFile&&) = delete;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;
  ~DosFile();  // closes without reporting; call Close to flush and check

  std::uint64_t Length() const;
  // The state of the file at the open.
  FileVersion Version() const;
  // Reads up to bytes.size() bytes at the offset; returns how many there were.
  std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) const;
  void WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  // Flushes to disk (fsync) what was written, and closes; a file only read
  // needs no flush.
  void Close();
  // Hands the open descriptor over to the caller, who closes it; nothing is flushed.
  int ReleaseDescriptor() { return std::exchange(fd_, -1); }

 private:
  DosFile(const DosDrive& drive, int fd, const struct stat& info, std::string dos_path)
      : drive_(&drive), fd_(fd), info_(info), dos_path_(std::move(dos_path)) {}
  static DosFile OpenInMemory(const DosDrive& drive, const std::string& host,
                              std::string_view dos_path, FileAccess access);
  [[noreturn]] void Fail(int error) const;

  const DosDrive* drive_;
  int fd_ = -1;
  struct stat info_ {};            // what fstat (or the look in memory) told at the open
  std::string* memory_ = nullptr;  // the bytes of a file of a drive in memory
  bool written_ = false;
  std::string dos_path_;
};

// The report of a failed file operation: the run ends with exit code 1.
[[noreturn]] void ThrowFileError(std::string_view dos_path, int error);
[[noreturn]] void ThrowFileError(std::string_view dos_path, std::string_view reason);
// The words of the report for an errno.
std::string FileErrorReason(int error);
// "truv: PATH: reason", with the control characters of the path shown escaped.
std::string FileReportLine(std::string_view dos_path, std::string_view reason);

}  // namespace truv
