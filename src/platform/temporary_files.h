#pragma once

#include <filesystem>
#include <string>

#include "platform/files.h"

namespace truv {

// The temporary file of a replacement, beside the file it will replace and
// named after it. It holds an advisory lock while it lives, so that a later
// run can tell the leftovers of a killed run from the files of a live one.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& target);
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();  // removes the file unless it was renamed

  // Makes the file, after removing the folder's leftover temporary files when
  // the run makes its first one there; false with errno set when the folder
  // takes no new file.
  bool Create(const DosDrive& drive);
  int fd() const { return fd_; }
  // False with errno set when the rename failed.
  bool RenameTo(const std::filesystem::path& target);

 private:
  std::filesystem::path folder_;
  std::string pattern_;
  std::string path_;
  int fd_ = -1;
};

// Whether the name is one that a TemporaryFile gives.
bool IsTemporaryName(std::string_view name);

// Removes the temporary files in the folder that no live write holds.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder);

}  // namespace truv
