#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace truv {

// A 4-connected flood fill over one page, a run of pixels at a time. Its
// working memory stays from one fill to the next, so a fill allocates nothing
// once the largest region has been filled.
class SpanFill {
 public:
  SpanFill(int width, int height);

  // Every pixel connected to (x, y) through pixels other than border takes the
  // fill colour, also those that had it already; a start on the border or off
  // the page fills nothing.
  void Fill(std::span<std::uint8_t> page, int x, int y, std::uint8_t fill, std::uint8_t border);

 private:
  // A row's pixels from left to right, both included.
  struct Stretch {
    int left = 0;
    int right = 0;
  };

  // A pixel to fill from, and the stretch of the row it was seen from (empty
  // for the first seed): that stretch is filled already and needs no new look.
  struct Seed {
    int x = 0;
    int y = 0;
    int from_y = 0;
    Stretch from{0, -1};
  };

  const std::uint64_t* ReachedRow(int y) const;
  void MarkReached(int y, Stretch stretch);
  // Seeds one pixel of every part of row y between the stretch's columns that
  // lies outside the border and has not been filled yet.
  void SeedRow(std::span<const std::uint8_t> page, int y, Stretch stretch, std::uint8_t border,
               int from_y, Stretch from);
  void ForgetReachedRows(int top, int bottom);

  int width_ = 0;
  int height_ = 0;
  int words_per_row_ = 0;
  std::vector<std::uint64_t> reached_;  // a bit per pixel, all clear between fills
  std::vector<Seed> seeds_;
};

}  // namespace truv
