/*
 * Keeps a drive's folders and files in two hash tables keyed by normalised path, so that "/a/./b"
 * and "/a/b" reach the same entry. Lookups and changes turn their paths into keys through KeyOf,
 * which builds a new string only when a path needs normalising. Put relies on AddFolder and Open,
 * and CopyFromHost on AddFolder and Put. The change counter they raise is what Look reports as
 * time, so code that writes through a pointer from Find or a reference from Open has to call
 * CountChange itself.
 */
#include "platform/memory_files.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "platform/files.h"

namespace truv {

namespace fs = std::filesystem;

namespace {

// Whether normalising would leave the path as it is: no empty, "." or ".."
// component and no trailing separator.
bool IsNormal(std::string_view path) {
  if (path.empty() || (path.size() > 1 && path.back() == '/'))
    return false;
  std::size_t start = path.front() == '/' ? 1 : 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    // The root "/" gives one empty part and is normal; in a longer path an empty part means a
    // doubled slash, as in "/a//b".
    if ((part.empty() && path.size() > 1) || part == "." || part == "..")
      return false;
    start = end + 1;
  }
  return true;
}

// The key of a path: the path itself when it is normal, as the drive hands them
// over, or its normal form kept in storage.
std::string_view KeyOf(std::string_view path, std::string& storage) {
  // The result views either path or storage, so both must outlive it.
  if (IsNormal(path))
    return path;
  storage = fs::path(path).lexically_normal().string();
  return storage;
}

std::string Key(std::string_view path) {
  std::string storage;
  return std::string(KeyOf(path, storage));
}

// What std::filesystem::path::parent_path gives for a path in normal form.
std::string_view ParentOf(std::string_view normal) {
  const std::size_t last = normal.rfind('/');
  if (last == std::string_view::npos)
    return {};
  // "/a/b" gives "/a", while "/a" gives "/", whose slash has to stay.
  return normal.substr(0, last == 0 ? 1 : last);
}

// The start of every name inside the folder.
std::string Prefix(const std::string& folder) {
  // The closing slash keeps "/ab" from counting as inside "/a"; the root already ends with one.
  return folder.ends_with('/') ? folder : folder + '/';
}

bool InFolder(const std::string& key, const std::string& prefix) {
  // The length test leaves out the root itself, whose key "/" equals its own prefix.
  return key.size() > prefix.size() && key.starts_with(prefix);
}

// These two overloads let the templates below walk the set of folders and the map of files alike.
const std::string& EntryKey(const std::string& folder) {
  return folder;
}

const std::string& EntryKey(const std::pair<const std::string, std::string>& file) {
  return file.first;
}

// Removes the entries whose keys start with the prefix, but the one kept.
template <typename Entries>
void EraseStarting(Entries& entries, const std::string& prefix, std::string_view kept = {}) {
  std::erase_if(entries, [&](const auto& entry) {
    const std::string& key = EntryKey(entry);
    // A key that starts with the prefix is never empty, so the default kept spares nothing.
    return key.starts_with(prefix) && key != kept;
  });
}

// The first in sorted order of the keys that satisfy the test, or nothing.
template <typename Entries, typename Test>
const std::string* FirstKey(const Entries& entries, Test test) {
  // Hash tables have no dependable order; taking the smallest key makes the answer the same
  // whatever the layout.
  const std::string* first = nullptr;
  for (const auto& entry : entries) {
    const std::string& key = EntryKey(entry);
    if (test(key) && (first == nullptr || key < *first))
      first = &key;
  }
  return first;
}

}  // namespace

void MemoryFiles::AddFolder(const fs::path& folder) {
  // Counted even if the folder turns out to exist: an equal count promises that nothing changed, a
  // higher one does not promise that something did.
  ++changes_;
  // A folder comes with every folder above it, and goes with every one below.
  std::string storage;
  if (folders_.contains(KeyOf(folder.native(), storage)))
    return;
  for (fs::path step = folder.lexically_normal(); !step.empty(); step = step.parent_path()) {
    folders_.insert(Key(step.native()));
    // The root is its own parent, so "/a/b" adds "/a/b", "/a" and "/" and stops here; a relative
    // path ends when the step is empty.
    if (step == step.parent_path())
      break;
  }
}

void MemoryFiles::Put(const fs::path& file, std::string_view bytes) {
  std::string storage;
  const std::string_view key = KeyOf(file.native(), storage);
  const std::string_view folder = ParentOf(key);
  if (!folders_.contains(folder))
    AddFolder(fs::path(folder));
  // Open counts only a file it creates, so replacing the bytes of an existing one has to be
  // counted here.
  ++changes_;
  Open(file.native()).assign(bytes);
}

void MemoryFiles::CopyFromHost(const fs::path& host_folder, const fs::path& as) {
  AddFolder(as);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(host_folder)) {
    // With host folder "/h" copied as "/d", the entry "/h/x/y" becomes "/d/x/y". Entries that are
    // neither folders nor regular files are left out.
    const fs::path name = as / entry.path().lexically_relative(host_folder);
    if (entry.is_directory()) {
      AddFolder(name);
    } else if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      Put(name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
  }
}

void MemoryFiles::Remove(const fs::path& file_or_folder) {
  ++changes_;
  const std::string key = Key(file_or_folder.native());
  const std::string inside = Prefix(key);
  files_.erase(key);
  folders_.erase(key);
  EraseStarting(files_, inside);
  EraseStarting(folders_, inside);
}

void MemoryFiles::EmptyFolder(const fs::path& folder, const fs::path& kept_file) {
  ++changes_;
  const std::string inside = Prefix(Key(folder.native()));
  // The kept key is a temporary that lives until the call ends, long enough for the view of it.
  EraseStarting(files_, inside, Key(kept_file.native()));
  EraseStarting(folders_, inside);
}

bool MemoryFiles::IsFolder(const std::string& path) const {
  std::string storage;
  return folders_.contains(KeyOf(path, storage));
}

const std::string* MemoryFiles::Find(const std::string& file) const {
  std::string storage;
  const auto found = files_.find(KeyOf(file, storage));
  // An unordered_map does not move its elements when it grows, so the pointer holds until this
  // file's entry is removed.
  return found == files_.end() ? nullptr : &found->second;
}

std::string* MemoryFiles::Find(const std::string& file) {
  std::string storage;
  const auto found = files_.find(KeyOf(file, storage));
  return found == files_.end() ? nullptr : &found->second;
}

std::string& MemoryFiles::Open(const std::string& file) {
  std::string storage;
  const std::string_view key = KeyOf(file, storage);
  auto found = files_.find(key);
  if (found == files_.end()) {
    // Only a new entry changes how a path looks; opening an existing file leaves the count alone.
    // The folders above are not added here, unlike in Put.
    ++changes_;
    found = files_.emplace(std::string(key), std::string()).first;
  }
  return found->second;
}

std::optional<struct stat> MemoryFiles::Look(const std::string& path) const {
  std::string storage;
  const std::string_view key = KeyOf(path, storage);
  struct stat info {};
  // The count covers the whole drive: after 7 changes every entry reports time 7, whichever one
  // was touched.
  info.st_mtim.tv_sec = static_cast<time_t>(changes_);
  info.st_ctim = info.st_mtim;
  if (folders_.contains(key)) {
    info.st_mode = S_IFDIR | 0755;
    return info;
  }
  const auto file = files_.find(key);
  if (file == files_.end())
    return std::nullopt;
  info.st_mode = S_IFREG | 0644;
  info.st_size = static_cast<off_t>(file->second.size());
  return info;
}

std::string MemoryFiles::Match(std::string_view folder, std::string_view name) const {
  // An exact name wins before the scan of all keys, which is the slower way.
  std::string exact = HostPathInside(folder, name);
  if (IsFolder(exact) || Find(exact))
    return exact;
  const std::string inside = Prefix(Key(folder));
  const auto matches = [&](const std::string& key) {
    // Only direct children qualify: for "/d/", the key "/d/a" passes and "/d/a/b" does not.
    return InFolder(key, inside) && key.find('/', inside.size()) == std::string::npos &&
           SameDosName(std::string_view(key).substr(inside.size()), name);
  };
  // Folders are tried before files, so a folder wins when both match.
  if (const std::string* folder_found = FirstKey(folders_, matches))
    return *folder_found;
  if (const std::string* file_found = FirstKey(files_, matches))
    return *file_found;
  return exact;
}

void StoreAt(std::string& file, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  // Two bytes at offset 5 of a 3-byte file give end 7: bytes 3 and 4 become zero, 5 and 6 take the
  // data.
  const std::uint64_t end = offset + bytes.size();
  if (file.size() < end)
    file.resize(static_cast<std::size_t>(end), '\0');
  // An empty span may have a null pointer, which memcpy must not get even for zero bytes.
  if (!bytes.empty())
    std::memcpy(file.data() + offset, bytes.data(), bytes.size());
}

}  // namespace truv
