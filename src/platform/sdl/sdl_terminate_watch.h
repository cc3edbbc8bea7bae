#pragma once

#include <atomic>
#include <thread>

namespace truv {

// SIGTERM as a close of the window. A signal handler may not touch SDL's event
// queue, and the wait for a key would not wake for it, so the signal is blocked
// and a thread of its own takes it and posts SDL's quit event. Construct it after
// SDL has started and before any other thread: threads inherit the blocked signal.
// Once it is gone, SIGTERM ends the program again as it usually does.
class SdlTerminateWatch {
 public:
  SdlTerminateWatch();
  ~SdlTerminateWatch();
  SdlTerminateWatch(const SdlTerminateWatch&) = delete;
  SdlTerminateWatch& operator=(const SdlTerminateWatch&) = delete;

 private:
  void Watch();

  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace truv
