#include "platform/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/regular_file.h"
#include "platform/temporary_files.h"
#include "platform/undo_copy.h"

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

bool FolderTakesNoNewFile(int error) {
  return error == EACCES || error == EPERM;
}

// Stores the bytes into a file of the length; storing nothing past its end
// still makes it reach the offset, as a replacement of the whole file does.
bool StoreAt(int fd, std::uint64_t length, std::uint64_t offset,
             std::span<const std::uint8_t> bytes) {
  if (bytes.empty() && offset > length)
    return ::ftruncate(fd, static_cast<off_t>(offset)) == 0;
  return WriteAllAt(fd, offset, bytes);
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

  void Store(const FoundName& found, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    drive_.CountWrite();
    const fs::path host = found.host;
    const std::optional<RegularFile> old =
        OpenRegularIfPresent(drive_, found, O_RDWR, dos_path_, UndoLook::kEveryOpen);
    if (!old) {
      CreateFile(host, offset, bytes);
      return;
    }
    const Descriptor target(old->fd);
    const std::optional<fs::path> real =
        offset + bytes.size() <= kReplaceLimitBytes ? ReplaceablePath(host, *old) : std::nullopt;
    if (real && Replace(*real, *old, offset, bytes))
      return;
    WriteInPlace(host, *old, offset, bytes);
  }

 private:
  // Whether one step went through, unless a test makes it fail; false with
  // errno set when it failed.
  template <typename Action>
  bool Attempt(WriteStep step, Action action) const {
    if (const WriteFaultInjector& inject = drive_.write_fault_injector()) {
      if (const int injected = inject(step)) {
        errno = injected;
        return false;
      }
    }
    return action();
  }

  // Runs one step; a failed step ends the run.
  template <typename Action>
  void Step(WriteStep step, Action action) const {
    if (!Attempt(step, action))
      ThrowFileError(dos_path_, errno);
  }

  void CreateFile(const fs::path& host, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    TemporaryFile temp(host);
    Step(WriteStep::kCreateTemporary, [&] { return temp.Create(drive_); });
    ::fchmod(temp.fd(), NewFileMode());
    Step(WriteStep::kWriteTemporary, [&] { return StoreAt(temp.fd(), 0, offset, bytes); });
    Finish(temp, host);
  }

  // False when the folder takes no new file or the new file could not get the
  // old one's owner, group and mode: the caller then writes in place.
  bool Replace(const fs::path& real, const RegularFile& old, std::uint64_t offset,
               std::span<const std::uint8_t> bytes) {
    TemporaryFile temp(real);
    if (!Attempt(WriteStep::kCreateTemporary, [&] { return temp.Create(drive_); })) {
      if (FolderTakesNoNewFile(errno))
        return false;
      ThrowFileError(dos_path_, errno);
    }
    if (::fchown(temp.fd(), old.info.st_uid, old.info.st_gid) != 0 ||
        ::fchmod(temp.fd(), old.info.st_mode & 07777) != 0) {
      return false;
    }
    std::vector<std::uint8_t> contents(static_cast<std::size_t>(old.info.st_size));
    const std::optional<std::size_t> got = ReadAllAt(old.fd, 0, contents);
    if (!got)
      ThrowFileError(dos_path_, errno);
    const std::uint64_t end = offset + bytes.size();
    contents.resize(std::max<std::uint64_t>(*got, end), 0);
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

  // The record's old bytes stay in a flushed copy until the new ones are on
  // disk: a failure puts them back at once, a killed run leaves the copy for
  // the next run to put back. Where the copy cannot be made beside the name,
  // the record is written in place all the same.
  void WriteInPlace(const fs::path& name, const RegularFile& file, std::uint64_t offset,
                    std::span<const std::uint8_t> bytes) {
    const auto length = static_cast<std::uint64_t>(file.info.st_size);
    const std::optional<OldBytes> old = ReadOldBytes(file.fd, length, offset, bytes.size());
    if (!old)
      ThrowFileError(dos_path_, errno);
    UndoCopy undo(name);
    const bool kept = old->bytes.size() <= UndoCopy::kLimitBytes && KeepCopy(undo, file, *old);
    const auto step = [&](WriteStep which, auto action) {
      if (!Attempt(which, action))
        PutBackAndFail(file.fd, *old, kept ? &undo : nullptr);
    };
    step(WriteStep::kWriteInPlace, [&] { return StoreAt(file.fd, length, offset, bytes); });
    step(WriteStep::kSyncInPlace, [&] { return FlushToDisk(drive_, file.fd); });
    if (kept) {
      step(WriteStep::kRemoveUndo, [&] { return undo.Remove(); });
      FlushFolder(undo.folder());
    }
  }

  // Whether the copy of the old bytes is on disk under its name; false when
  // the folder takes no new file or the name is too long for the copy's.
  bool KeepCopy(UndoCopy& undo, const RegularFile& file, const OldBytes& old) {
    if (!Attempt(WriteStep::kCreateUndo, [&] { return undo.Create(drive_); })) {
      if (FolderTakesNoNewFile(errno) || errno == ENAMETOOLONG)
        return false;
      ThrowFileError(dos_path_, errno);
    }
    Step(WriteStep::kWriteUndo, [&] { return undo.Write(file.info, old); });
    Step(WriteStep::kSyncUndo, [&] { return FlushToDisk(drive_, undo.fd()); });
    Step(WriteStep::kPlaceUndo, [&] { return undo.Place(); });
    if (!Attempt(WriteStep::kSyncUndoFolder,
                 [&] { return FlushFolderToDisk(drive_, undo.folder()); })) {
      const int error = errno;
      undo.Remove();
      ThrowFileError(dos_path_, error);
    }
    return true;
  }

  // Ends the run with the failure met, once the old bytes are back on disk
  // and their copy is removed; when that fails too, the copy stays for the
  // next run.
  [[noreturn]] void PutBackAndFail(int fd, const OldBytes& old, UndoCopy* undo) const {
    const int error = errno;
    if (PutBack(fd, old) && FlushToDisk(drive_, fd) && undo && undo->Remove())
      FlushFolderToDisk(drive_, undo->folder());
    ThrowFileError(dos_path_, error);
  }

  // The new record is in place by now, so a failure here loses nothing that
  // is on screen; it only may not survive a power cut.
  void FlushFolder(const fs::path& folder) const {
    if (Attempt(WriteStep::kSyncFolder, [&] { return FlushFolderToDisk(drive_, folder); }))
      return;
    const int error = errno;
    drive_.Notice(FileReportLine(
        dos_path_,
        "written, but its folder could not be flushed to disk (" + FileErrorReason(error) + ")"));
  }

  const DosDrive& drive_;
  std::string dos_path_;
};

}  // namespace

void StoreBytesSafely(const DosDrive& drive, std::string_view dos_path, std::uint64_t offset,
                      std::span<const std::uint8_t> bytes) {
  // In memory every write is whole at once.
  if (drive.memory_files()) {
    DosFile file = DosFile::Open(drive, dos_path, FileAccess::kReadWriteCreate);
    file.WriteAt(offset, bytes);
    file.Close();
    return;
  }
  RecordWrite write(drive, dos_path);
  write.Store(drive.FindName(dos_path), offset, bytes);
}

void CheckWritable(const DosDrive& drive, std::string_view dos_path) {
  const FoundName found = drive.FindName(dos_path);
  const fs::path host = found.host;
  if (drive.memory_files()) {
    if (drive.IsFolder(host))
      ThrowFileError(dos_path, EISDIR);
    return;
  }
  if (const std::optional<RegularFile> file =
          OpenRegularIfPresent(drive, found, O_RDWR, dos_path, UndoLook::kEveryOpen)) {
    ::close(file->fd);
    return;
  }
  const fs::path folder = host.parent_path().empty() ? fs::path(".") : host.parent_path();
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    ThrowFileError(dos_path, errno);
}

}  // namespace truv
