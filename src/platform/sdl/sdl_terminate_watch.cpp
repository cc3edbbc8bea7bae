/*
 * Blocks SIGTERM and lets a dedicated thread collect it with sigwait, posting SDL_QUIT for each
 * one taken until the destructor stops the thread.
 */
#include "platform/sdl/sdl_terminate_watch.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>

namespace truv {

namespace {

sigset_t TerminateSignal() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

SdlTerminateWatch::SdlTerminateWatch() {
  const sigset_t set = TerminateSignal();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  thread_ = std::thread([this] { Watch(); });
}

SdlTerminateWatch::~SdlTerminateWatch() {
  // Set before the signal is sent, so that the woken thread sees it and returns instead of posting
  // a quit event.
  stopping_ = true;
  pthread_kill(thread_.native_handle(), SIGTERM);
  thread_.join();
  const sigset_t set = TerminateSignal();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void SdlTerminateWatch::Watch() {
  const sigset_t set = TerminateSignal();
  for (;;) {
    int signal = 0;
    if (sigwait(&set, &signal) != 0 || stopping_)
      return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
}

}  // namespace truv
