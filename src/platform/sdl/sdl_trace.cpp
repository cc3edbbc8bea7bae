#include "platform/sdl/sdl_trace.h"

#include <chrono>
#include <cstdlib>

namespace truv {

SdlTrace::SdlTrace() {
  const char* path = std::getenv("TRUV_TRACE");
  if (path && *path)
    file_.reset(std::fopen(path, "w"));
}

void SdlTrace::Mark(const char* event) {
  if (!file_)
    return;
  const auto since_boot = std::chrono::steady_clock::now().time_since_epoch();
  const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since_boot).count();
  // Flushed at once: the reader follows the file while the game runs.
  std::fprintf(file_.get(), "%lld %s\n", ns, event);
  std::fflush(file_.get());
}

}  // namespace truv
