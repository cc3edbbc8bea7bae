#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/temporary_files.h"

namespace truv {

// What a write in place replaces: the bytes at the offset, as far as the file
// reached, and the file's length.
struct OldBytes {
  std::uint64_t file_length = 0;
  std::uint64_t offset = 0;
  std::vector<std::uint8_t> bytes;
};

// The old bytes that a write of count bytes at the offset replaces in the open
// file of the length; nothing, with errno set, when they could not be read.
std::optional<OldBytes> ReadOldBytes(int fd, std::uint64_t file_length, std::uint64_t offset,
                                     std::size_t count);

// Puts the old bytes back and gives the file its old length again (unflushed);
// false with errno set when that failed.
bool PutBack(int fd, const OldBytes& old);

// A flushed copy of a record's old bytes beside the file's name (which may be a
// symbolic link), kept while the record is written in place. A run killed
// before the write is on disk leaves the copy behind, and the next run that
// opens the file puts the old bytes back. A write that replaces more than a
// mebibyte of old bytes gets no copy (no record is that long).
class UndoCopy {
 public:
  static constexpr std::size_t kLimitBytes = 1 << 20;

  explicit UndoCopy(const std::filesystem::path& name);

  // Makes the temporary file that will become the copy; false with errno set
  // (EACCES or EPERM when the folder takes no new file).
  bool Create(const DosDrive& drive);
  // Writes the old bytes of the file (unflushed), readable by those who may
  // read the file; false with errno set.
  bool Write(const struct stat& file, const OldBytes& old);
  int fd() const { return temp_.fd(); }
  // Gives the flushed copy the name that the next run looks for.
  bool Place();
  // Removes the placed copy once the record is on disk or put back.
  bool Remove();
  std::filesystem::path folder() const;

 private:
  std::filesystem::path path_;
  TemporaryFile temp_;
};

// Puts back the old bytes that a killed run's write in place left a copy of,
// flushes them and removes the copy; a failure there ends the run with the
// file error of the DOS path. A copy that a live write still holds, or that
// this game did not make, is left alone; one made for a file that has been
// replaced since is removed.
void RestoreUnfinishedWrite(const DosDrive& drive, std::string_view name,
                            std::string_view dos_path);

}  // namespace truv
