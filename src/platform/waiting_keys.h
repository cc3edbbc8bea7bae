#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "platform/close_request.h"

namespace truv {

// The keys a person has typed and the game has not yet read, as a keyboard
// buffer holds them, and the end of the run asked for from outside.
class WaitingKeys {
 public:
  explicit WaitingKeys(std::size_t most) : most_(most) {}

  // Kept unless the buffer is full or the run is closing; an empty key is no key.
  void Push(std::string key);
  // The run is to end: the keys typed before are dropped with it.
  void Close();
  bool closing() const { return close_.requested(); }
  bool empty() const { return keys_.empty(); }

  // The next key. The first empty poll gets nothing, since it may only be the
  // emptying of the buffer before a question; the next one waits for a key
  // (wait returns once one came or the run is closing), and once the run is
  // closing it gets Esc, as every wait after it does.
  std::string Poll(const std::function<void()>& wait);

 private:
  std::string Take();

  std::size_t most_;
  std::deque<std::string> keys_;
  int empty_polls_ = 0;
  CloseRequest close_;
};

}  // namespace truv
