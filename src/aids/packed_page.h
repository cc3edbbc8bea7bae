#pragma once

#include <cstdint>
#include <vector>

#include "platform/display.h"

namespace truv {

// A copy of a display page kept small: the pixels as runs of one colour. The
// game screen is mostly wide areas of one colour, so a page packs to a few
// kilobytes instead of 224,000 bytes.
class PackedPage {
 public:
  explicit PackedPage(const Display::Page& page);
  void UnpackInto(Display::Page& page) const;
  std::size_t run_count() const { return runs_.size(); }

 private:
  struct ColourRun {
    std::uint32_t length = 0;
    Colour colour = 0;
  };
  std::vector<ColourRun> runs_;
};

}  // namespace truv
