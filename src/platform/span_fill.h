#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace truv {

// A 4-connected flood fill over one page, a run of pixels at a time: straight
// up and down from the first run while each row holds one run inside the last
// (a disc, a counter), from a stack of seeds wherever a shape branches. Only a
// fill that branches keeps a set of the pixels it reached, so a disc costs a
// few word compares a row. Its working memory stays from one fill to the next,
// so a fill allocates nothing once the largest region has been filled.
class SpanFill {
 public:
  // The columns and rows a fill reached, all included; none when right is left of left.
  struct Reach {
    int left = 0;
    int right = -1;
    int top = 0;
    int bottom = -1;
  };

  // Rows of at least kColourBitsRowPixels: a row is read and written in whole words.
  SpanFill(int width, int height);

  // Every pixel connected to (x, y) through pixels other than border takes the
  // fill colour, also those that had it already; a start on the border or off
  // the page fills nothing.
  Reach Fill(std::span<std::uint8_t> page, int x, int y, std::uint8_t fill, std::uint8_t border);

 private:
  // A row's pixels from left to right, both included.
  struct Stretch {
    int left = 0;
    int right = 0;
  };

  // A pixel to fill from, and the stretch of the row it was seen from: that
  // stretch is filled already and needs no new look.
  struct Seed {
    int x = 0;
    int y = 0;
    int from_y = 0;
    Stretch from;
  };

  const std::uint64_t* ReachedRow(int y) const;
  void MarkReached(int y, Stretch stretch);
  // Marks the rows the sweeps filled, where the fill starts to branch.
  void MarkSwept();
  // Seeds one pixel of every part of row y between the stretch's columns that
  // lies outside the border and has not been filled yet; while sweeping, no
  // pixel of row y has been.
  void SeedRow(std::span<const std::uint8_t> page, int y, Stretch stretch, std::uint8_t border,
               int from_y, Stretch from, bool sweeping);
  // A stretch filled by the sweeps, which mark nothing.
  void SweepStretch(std::uint8_t* pixels, int y, Stretch stretch, std::uint8_t fill);
  void FillStretch(std::uint8_t* pixels, int y, Stretch stretch, std::uint8_t fill);
  // From a filled stretch of row y, fills row after row in the direction of step
  // while the next row holds a single part inside the stretch, bounded by the
  // border there (as inside a disc); seeds the row where that no longer holds.
  void Sweep(std::span<std::uint8_t> page, int y, Stretch stretch, int step, std::uint8_t fill,
             std::uint8_t border);
  void ForgetReachedRows();

  int width_ = 0;
  int height_ = 0;
  int words_per_row_ = 0;
  // A bit per pixel, all clear between fills; made at the first fill that branches.
  std::vector<std::uint64_t> reached_;
  std::vector<Stretch> swept_;  // by row, what the sweeps of this fill filled
  std::vector<Seed> seeds_;
  // The rows this fill has reached so far, and the columns.
  int top_ = 0;
  int bottom_ = 0;
  int left_ = 0;
  int right_ = 0;
};

}  // namespace truv
