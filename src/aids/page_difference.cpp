/*
 * Compares a page with its base pixel by pixel and keeps the stretches that differ, to be laid
 * over a copy of that same base later.
 */
#include "aids/page_difference.h"

#include <algorithm>

namespace truv {

PageDifference::PageDifference(const Display::Page& page, const Display::Page& base) {
  for (std::size_t at = 0; at < page.size();) {
    if (page[at] == base[at]) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    // For the page 1 5 6 1 over the base 1 1 1 1 this ends at 3, giving the span {1, 2} and the
    // pixels 5 6.
    while (at < page.size() && page[at] != base[at])
      ++at;
    spans_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(at - start)});
    pixels_.insert(pixels_.end(), page.begin() + static_cast<std::ptrdiff_t>(start),
                   page.begin() + static_cast<std::ptrdiff_t>(at));
  }
  spans_.shrink_to_fit();
  pixels_.shrink_to_fit();
}

void PageDifference::ApplyTo(Display::Page& base_copy) const {
  auto from = pixels_.begin();
  for (const Span& span : spans_) {
    std::copy_n(from, span.length, base_copy.begin() + span.offset);
    from += span.length;
  }
}

}  // namespace truv
