#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace truv {

// The steps of a crash-safe write (see safe_write.h), in order.
enum class WriteStep { kCreateTemporary, kWriteTemporary, kSyncTemporary, kRename, kSyncFolder };

// Lets a test make one step of a crash-safe write fail: returns the errno to fail with, or 0.
using WriteFaultInjector = std::function<int(WriteStep)>;

// The DOS drive: a directory of the host. A path beginning with a backslash (or
// a drive letter and ":\") is taken from the drive directory, any other path
// from the current directory. Names match without regard to case, component by
// component; a missing file is created with the name as written.
class DosDrive {
 public:
  explicit DosDrive(std::filesystem::path drive_dir,
                    std::filesystem::path current_dir = std::filesystem::current_path());
  // The host path of a DOS path. A missing directory on the way is a file error.
  std::filesystem::path Resolve(std::string_view dos_path) const;
  const std::filesystem::path& drive_dir() const { return drive_dir_; }

  const WriteFaultInjector& write_fault_injector() const { return write_fault_injector_; }
  void set_write_fault_injector(WriteFaultInjector injector) {
    write_fault_injector_ = std::move(injector);
  }

 private:
  std::filesystem::path drive_dir_;
  std::filesystem::path current_dir_;
  WriteFaultInjector write_fault_injector_;
};

enum class FileAccess {
  kReadExisting,     // the file must exist; it is only read
  kReadWriteCreate,  // created empty when missing, as a DOS random-access open does
};

// One open file. Any operating-system error ends the run with the report
// "truv: PATH: reason" and exit code 1 (a RunEnd).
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
  void Close();  // flushes to disk (fsync) and closes

 private:
  DosFile(int fd, std::string dos_path) : fd_(fd), dos_path_(std::move(dos_path)) {}
  [[noreturn]] void Fail(int error) const;

  int fd_ = -1;
  std::string dos_path_;
};

// The report of a failed file operation: the run ends with exit code 1.
[[noreturn]] void ThrowFileError(std::string_view dos_path, int error);

}  // namespace truv
