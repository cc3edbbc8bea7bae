#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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

class DosDrive {
 public:
  explicit DosDrive(std::filesystem::path drive_dir,
                    std::filesystem::path current_dir = std::filesystem::current_path());
  // The host path of a DOS path. A missing directory on the way is a file error;
  // ".." never leads above the drive.
  std::filesystem::path Resolve(std::string_view dos_path) const;
  const std::filesystem::path& drive_dir() const { return drive_dir_; }
  bool IsFolder(const std::filesystem::path& host) const;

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

 private:
  std::filesystem::path drive_dir_;
  std::filesystem::path current_dir_;
  int current_levels_ = 0;  // how far ".." may climb from the current directory
  WriteFaultInjector write_fault_injector_;
  NoticeSink notice_sink_;
  mutable std::uint64_t flush_count_ = 0;
  MemoryFiles* memory_files_ = nullptr;
};

enum class FileAccess {
  kReadExisting,     // the file must exist; it is only read
  kReadWriteCreate,  // created empty when missing, as a DOS random-access open does
};

// One open regular file. Any operating-system error ends the run with the
// report "truv: PATH: reason" and exit code 1 (a RunEnd); so does anything but
// a regular file (a folder, a named pipe, a device), which is never waited on.
class DosFile {
 public:
  static DosFile Open(const DosDrive& drive, std::string_view dos_path, FileAccess access);
  DosFile(DosFile&& other) noexcept;
  DosFile& operator=(DosFile&&) = delete;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;
  ~DosFile();  // closes without reporting; call Close to flush and check

  std::uint64_t Length() const;
  // Reads up to bytes.size() bytes at the offset; returns how many there were.
  std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) const;
  void WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  // Flushes to disk (fsync) what was written, and closes; a file only read
  // needs no flush.
  void Close();
  // Hands the open descriptor over to the caller, who closes it; nothing is flushed.
  int ReleaseDescriptor() { return std::exchange(fd_, -1); }

 private:
  DosFile(const DosDrive& drive, int fd, std::string dos_path)
      : drive_(&drive), fd_(fd), dos_path_(std::move(dos_path)) {}
  static DosFile OpenInMemory(const DosDrive& drive, const std::filesystem::path& host,
                              std::string_view dos_path, FileAccess access);
  [[noreturn]] void Fail(int error) const;

  const DosDrive* drive_;
  int fd_ = -1;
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
