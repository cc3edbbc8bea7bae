#pragma once

#include <cstdio>
#include <memory>

namespace truv {

// Timestamps of the window's milestones for the benchmarks: a line
// "NANOSECONDS EVENT" per event, on the system's monotonic clock, written to
// the file that TRUV_TRACE names. Without TRUV_TRACE it does nothing.
class SdlTrace {
 public:
  SdlTrace();
  // event: "key" (a key went down, or repeats) or "wait" (the game sleeps until the next event).
  void Mark(const char* event);
  // A frame reached the window, which is width x height: "present WIDTHxHEIGHT".
  void MarkPresent(int width, int height);

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace truv
