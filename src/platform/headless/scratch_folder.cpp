/*
 * Ties a uniquely named folder on disk to an object's lifetime.
 */
#include "platform/headless/scratch_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace truv {

ScratchFolder::ScratchFolder(const std::filesystem::path& parent, std::string_view prefix) {
  std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp fills in the X's in place, so pattern then holds the real name.
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make a scratch folder under " + parent.string());
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // With an error code, remove_all reports failure without throwing from the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace truv
