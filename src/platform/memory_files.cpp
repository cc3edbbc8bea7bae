#include "platform/memory_files.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/files.h"

namespace truv {

namespace fs = std::filesystem;

namespace {

std::string Key(const fs::path& path) {
  return path.lexically_normal().string();
}

// The start of every name inside the folder.
std::string Prefix(const std::string& folder) {
  return folder.ends_with('/') ? folder : folder + '/';
}

bool InFolder(const std::string& key, const std::string& prefix) {
  return key.size() > prefix.size() && key.starts_with(prefix);
}

}  // namespace

void MemoryFiles::AddFolder(const fs::path& folder) {
  for (fs::path step = folder.lexically_normal(); !step.empty(); step = step.parent_path()) {
    folders_.insert(Key(step));
    if (step == step.parent_path())
      break;
  }
}

void MemoryFiles::Put(const fs::path& file, std::string_view bytes) {
  AddFolder(file.lexically_normal().parent_path());
  files_[Key(file)] = std::string(bytes);
}

void MemoryFiles::CopyFromHost(const fs::path& host_folder, const fs::path& as) {
  AddFolder(as);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(host_folder)) {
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
  const std::string key = Key(file_or_folder);
  const std::string inside = Prefix(key);
  files_.erase(key);
  folders_.erase(key);
  std::erase_if(files_, [&](const auto& entry) { return InFolder(entry.first, inside); });
  std::erase_if(folders_, [&](const std::string& folder) { return InFolder(folder, inside); });
}

bool MemoryFiles::IsFolder(const fs::path& path) const {
  return folders_.count(Key(path)) > 0;
}

const std::string* MemoryFiles::Find(const fs::path& file) const {
  const auto found = files_.find(Key(file));
  return found == files_.end() ? nullptr : &found->second;
}

std::string* MemoryFiles::Find(const fs::path& file) {
  const auto found = files_.find(Key(file));
  return found == files_.end() ? nullptr : &found->second;
}

std::string& MemoryFiles::Open(const fs::path& file) {
  return files_[Key(file)];
}

fs::path MemoryFiles::Match(const fs::path& folder, const std::string& name) const {
  const fs::path exact = folder / name;
  if (IsFolder(exact) || Find(exact))
    return exact;
  const std::string inside = Prefix(Key(folder));
  const auto matches = [&](const std::string& key) {
    return InFolder(key, inside) && key.find('/', inside.size()) == std::string::npos &&
           SameDosName(std::string_view(key).substr(inside.size()), name);
  };
  for (const std::string& entry : folders_) {
    if (matches(entry))
      return entry;
  }
  for (const auto& [entry, bytes] : files_) {
    if (matches(entry))
      return entry;
  }
  return exact;
}

void StoreAt(std::string& file, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  const std::uint64_t end = offset + bytes.size();
  if (file.size() < end)
    file.resize(static_cast<std::size_t>(end), '\0');
  if (!bytes.empty())
    std::memcpy(file.data() + offset, bytes.data(), bytes.size());
}

}  // namespace truv
