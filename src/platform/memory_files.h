#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace truv {

// The folders and files of a drive kept in memory instead of on the host, for
// runs that must not pay for the disk (a fuzz target makes a drive per input).
// Names are the host paths the drive resolves DOS paths to.
class MemoryFiles {
 public:
  // Makes the folder and every folder above it.
  void AddFolder(const std::filesystem::path& folder);
  // Sets a file's bytes, making the folders above it.
  void Put(const std::filesystem::path& file, std::string_view bytes);
  // Copies a folder of the host with everything in it, as the folder named.
  void CopyFromHost(const std::filesystem::path& host_folder, const std::filesystem::path& as);
  void Remove(const std::filesystem::path& file_or_folder);
  // Removes everything inside the folder but the one file kept, which stays as it is.
  void EmptyFolder(const std::filesystem::path& folder, const std::filesystem::path& kept_file);

  // Paths in plain strings (a std::filesystem::path converts to one), which the
  // drive resolves to without making a path of them.
  bool IsFolder(const std::string& path) const;
  // The file's bytes, or nothing when there is no such file.
  const std::string* Find(const std::string& file) const;
  std::string* Find(const std::string& file);
  // The file's bytes, an empty file when it was missing.
  std::string& Open(const std::string& file);
  // The entry of the folder whose name matches without regard to case, or the
  // name as written, as the drive matches names on the host.
  std::string Match(std::string_view folder, std::string_view name) const;
  // What stat would tell of the entry: its kind and size, and as its times the
  // count of changes made so far, so that a file's version tells its states apart.
  std::optional<struct stat> Look(const std::string& path) const;
  // A write to the bytes of a file, which the files do not see themselves.
  void CountChange() { ++changes_; }
  // Every change to the folders, the files and their bytes so far: while it stays
  // the same, every path looks as it did.
  std::uint64_t change_count() const { return changes_; }

 private:
  // Hashes a path however it is held, so that a look needs no copy of it.
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const {
      return std::hash<std::string_view>{}(path);
    }
  };
  // Keyed by the normal form of the path: one hash and one comparison a look,
  // where a sorted tree compared the long start that all of a drive's paths share.
  std::unordered_set<std::string, PathHash, std::equal_to<>> folders_;
  std::unordered_map<std::string, std::string, PathHash, std::equal_to<>> files_;
  std::uint64_t changes_ = 0;
};

// Writes bytes at the offset of a file in memory, which grows (with zero bytes
// up to the offset) and never shrinks, as a write at an offset of a host file does.
void StoreAt(std::string& file, std::uint64_t offset, std::span<const std::uint8_t> bytes);

}  // namespace truv
