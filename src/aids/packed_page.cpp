/*
 * Run-length coding of a page, undone by writing the runs back in order: the pixels 7 7 7 0 become
 * the runs {3, 7} and {1, 0}.
 */
#include "aids/packed_page.h"

#include <algorithm>

namespace truv {

PackedPage::PackedPage(const Display::Page& page) {
  for (const Colour colour : page) {
    if (!runs_.empty() && runs_.back().colour == colour)
      ++runs_.back().length;
    else
      runs_.push_back({1, colour});
  }
  runs_.shrink_to_fit();
}

void PackedPage::UnpackInto(Display::Page& page) const {
  auto at = page.begin();
  for (const ColourRun& run : runs_)
    at = std::fill_n(at, run.length, run.colour);
}

}  // namespace truv
