#include "platform/web/web_drive.h"

#include <fstream>
#include <iterator>
#include <string>

namespace truv {

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CopyWhereDifferent(const fs::path& from, const fs::path& to) {
  std::error_code error;
  if (fs::exists(to, error) && Contents(to) == Contents(from))
    return;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
}

}  // namespace

void PlaceArtwork(const fs::path& art, const fs::path& drive) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(art, error)) {
    const fs::path name = entry.path().filename();
    if (entry.is_directory(error)) {
      fs::create_directories(drive / name, error);
      for (const fs::directory_entry& inner : fs::directory_iterator(entry.path(), error))
        CopyWhereDifferent(inner.path(), drive / name / inner.path().filename());
    } else if (!fs::exists(drive / name, error)) {
      fs::create_symlink(entry.path(), drive / name, error);
    }
  }
}

}  // namespace truv
