#include "platform/waiting_keys.h"

#include <utility>

namespace truv {

void WaitingKeys::Push(std::string key) {
  if (!key.empty() && keys_.size() < most_ && !close_.requested())
    keys_.push_back(std::move(key));
}

void WaitingKeys::Close() {
  close_.Request();
  keys_.clear();
}

std::string WaitingKeys::Poll(const std::function<void()>& wait) {
  if (!keys_.empty())
    return Take();
  if (++empty_polls_ < 2)
    return {};
  // A run that is closing shows nothing more: the game only runs to its end.
  if (!close_.requested())
    wait();
  if (keys_.empty()) {
    empty_polls_ = 0;
    return close_.EscForWait();
  }
  return Take();
}

std::string WaitingKeys::Take() {
  empty_polls_ = 0;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace truv
