#pragma once

#include <cstdint>
#include <vector>

#include "platform/display.h"

namespace truv {

// Shows page 0 on the page's canvas. Only the rows that changed since the last
// present are converted and handed to the browser.
class WebScreen {
 public:
  explicit WebScreen(const Display& display);
  void PresentIfStale();

 private:
  const Display& display_;
  std::uint64_t presented_generation_ = 0;
  bool presented_once_ = false;
  Display::Page presented_{};
  std::vector<std::uint32_t> rgba_;  // one row band of the frame, as canvas pixels
};

}  // namespace truv
