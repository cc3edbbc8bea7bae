/*
 * Writes one timestamped line per event to a file opened once, in the constructor; a null file_
 * turns both marking methods into no-ops before they read the clock.
 */
#include "platform/sdl/sdl_trace.h"

#include <chrono>
#include <cstdlib>

namespace truv {

SdlTrace::SdlTrace() {
  const char* path = std::getenv("TRUV_TRACE");
  // An empty value counts as unset; a failed open also leaves file_ null.
  if (path && *path)
    file_.reset(std::fopen(path, "w"));
}

namespace {

long long MonotonicNs() {
  const auto since_boot = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(since_boot).count();
}

}  // namespace

void SdlTrace::Mark(const char* event) {
  if (!file_)
    return;
  // Flushed at once: the reader follows the file while the game runs.
  std::fprintf(file_.get(), "%lld %s\n", MonotonicNs(), event);
  std::fflush(file_.get());
}

void SdlTrace::MarkPresent(int width, int height) {
  if (!file_)
    return;
  std::fprintf(file_.get(), "%lld present %dx%d\n", MonotonicNs(), width, height);
  std::fflush(file_.get());
}

}  // namespace truv
