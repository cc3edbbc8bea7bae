#pragma once

#include <cstdint>
#include <vector>

#include "platform/display.h"

namespace truv {

// A display page kept as the pixels in which it differs from a base page. From
// one turn of a game to the next only counters, markers and the cursor change,
// so a turn costs some kilobytes rather than the page's 224,000 bytes.
class PageDifference {
 public:
  PageDifference(const Display::Page& page, const Display::Page& base);
  // Turns a copy of the base into the page the difference was taken of.
  void ApplyTo(Display::Page& base_copy) const;
  std::size_t changed_pixels() const { return pixels_.size(); }

 private:
  struct Span {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };
  std::vector<Span> spans_;
  std::vector<Colour> pixels_;  // the spans' pixels, one after the other
};

}  // namespace truv
