#include "platform/span_fill.h"

#include <algorithm>
#include <bit>

#include "platform/pixel_words.h"

namespace truv {

namespace {

constexpr int kBitsPerWord = 64;

bool BitSet(const std::uint64_t* row, int x) {
  return (row[x / kBitsPerWord] >> (x % kBitsPerWord)) & 1;
}

// The first pixel from x on, before end, that is not the border; end when there is none.
int FirstOpen(const std::uint8_t* pixels, int x, int end, std::uint8_t border) {
  for (; x + 8 <= end; x += 8) {
    if (const std::uint64_t found = BytesOtherThan(pixels + x, border))
      return x + std::countr_zero(found) / 8;
  }
  while (x < end && pixels[x] == border)
    ++x;
  return x;
}

// The first border pixel from x on, before end; end when there is none.
int FirstBorder(const std::uint8_t* pixels, int x, int end, std::uint8_t border) {
  for (; x + 8 <= end; x += 8) {
    if (const std::uint64_t found = BytesEqualTo(pixels + x, border))
      return x + std::countr_zero(found) / 8;
  }
  while (x < end && pixels[x] != border)
    ++x;
  return x;
}

// The last border pixel before x; -1 when there is none.
int LastBorderBefore(const std::uint8_t* pixels, int x, std::uint8_t border) {
  for (; x >= 8; x -= 8) {
    if (const std::uint64_t found = BytesEqualTo(pixels + x - 8, border))
      return x - 8 + (63 - std::countl_zero(found)) / 8;
  }
  while (x > 0 && pixels[x - 1] != border)
    --x;
  return x - 1;
}

}  // namespace

// Runs are taken whole: a run ends only at the border or the page edge, so a
// run is either all filled or not at all, and one pixel tells which.

SpanFill::SpanFill(int width, int height)
    : width_(width),
      height_(height),
      words_per_row_((width + kBitsPerWord - 1) / kBitsPerWord),
      swept_(static_cast<std::size_t>(height)) {}

const std::uint64_t* SpanFill::ReachedRow(int y) const {
  return reached_.data() + static_cast<std::ptrdiff_t>(y) * words_per_row_;
}

void SpanFill::MarkReached(int y, Stretch stretch) {
  std::uint64_t* row = reached_.data() + static_cast<std::ptrdiff_t>(y) * words_per_row_;
  // Unsigned: the compiler divides by shifting.
  constexpr unsigned kBits = kBitsPerWord;
  const auto left = static_cast<unsigned>(stretch.left);
  const auto right = static_cast<unsigned>(stretch.right);
  const unsigned first_word = left / kBits;
  const unsigned last_word = right / kBits;
  const std::uint64_t from_left = ~std::uint64_t{0} << (left % kBits);
  const std::uint64_t to_right = ~std::uint64_t{0} >> (kBits - 1 - right % kBits);
  if (first_word == last_word) {
    row[first_word] |= from_left & to_right;
    return;
  }
  row[first_word] |= from_left;
  for (unsigned word = first_word + 1; word < last_word; ++word)
    row[word] = ~std::uint64_t{0};
  row[last_word] |= to_right;
}

void SpanFill::MarkSwept() {
  if (reached_.empty())
    reached_.resize(static_cast<std::size_t>(words_per_row_) * static_cast<std::size_t>(height_));
  for (int y = top_; y <= bottom_; ++y)
    MarkReached(y, swept_[static_cast<std::size_t>(y)]);
}

void SpanFill::SeedRow(std::span<const std::uint8_t> page, int y, Stretch stretch,
                       std::uint8_t border, int from_y, Stretch from, bool sweeping) {
  if (y < 0 || y >= height_ || stretch.left > stretch.right)
    return;
  const std::uint8_t* pixels = page.data() + static_cast<std::ptrdiff_t>(y) * width_;
  const std::uint64_t* reached = sweeping ? nullptr : ReachedRow(y);
  int x = stretch.left;
  while (x <= stretch.right) {
    if (pixels[x] == border) {
      ++x;
      continue;
    }
    if (sweeping || !BitSet(reached, x))
      seeds_.push_back({x, y, from_y, from});
    x = FirstBorder(pixels, x + 1, stretch.right + 1, border);
  }
}

void SpanFill::ForgetReachedRows() {
  const auto first = reached_.begin() + static_cast<std::ptrdiff_t>(top_) * words_per_row_;
  const auto last = reached_.begin() + static_cast<std::ptrdiff_t>(bottom_ + 1) * words_per_row_;
  std::fill(first, last, 0);
}

void SpanFill::SweepStretch(std::uint8_t* pixels, int y, Stretch stretch, std::uint8_t fill) {
  swept_[static_cast<std::size_t>(y)] = stretch;
  std::fill(pixels + stretch.left, pixels + stretch.right + 1, fill);
  top_ = std::min(top_, y);
  bottom_ = std::max(bottom_, y);
  left_ = std::min(left_, stretch.left);
  right_ = std::max(right_, stretch.right);
}

void SpanFill::FillStretch(std::uint8_t* pixels, int y, Stretch stretch, std::uint8_t fill) {
  MarkReached(y, stretch);
  std::fill(pixels + stretch.left, pixels + stretch.right + 1, fill);
  top_ = std::min(top_, y);
  bottom_ = std::max(bottom_, y);
  left_ = std::min(left_, stretch.left);
  right_ = std::max(right_, stretch.right);
}

void SpanFill::Sweep(std::span<std::uint8_t> page, int y, Stretch stretch, int step,
                     std::uint8_t fill, std::uint8_t border) {
  for (int next = y + step; next >= 0 && next < height_; y = next, next += step) {
    std::uint8_t* pixels = page.data() + static_cast<std::ptrdiff_t>(next) * width_;
    const int end = stretch.right + 1;
    const int left = FirstOpen(pixels, stretch.left, end, border);
    if (left == end)
      return;  // closed by the border
    const int past = FirstBorder(pixels, left + 1, end, border);
    const bool one_part = past == end || FirstOpen(pixels, past, end, border) == end;
    const bool closed_left = left > stretch.left || left == 0 || pixels[left - 1] == border;
    const bool closed_right = past < end || end == width_ || pixels[end] == border;
    if (!one_part || !closed_left || !closed_right) {
      SeedRow(page, next, stretch, border, y, stretch, true);
      return;
    }
    stretch = {left, past - 1};
    SweepStretch(pixels, next, stretch, fill);
  }
}

SpanFill::Reach SpanFill::Fill(std::span<std::uint8_t> page, int x, int y, std::uint8_t fill,
                               std::uint8_t border) {
  if (x < 0 || x >= width_ || y < 0 || y >= height_)
    return {};
  std::uint8_t* pixels = page.data() + static_cast<std::ptrdiff_t>(y) * width_;
  if (pixels[x] == border)
    return {};
  top_ = y;
  bottom_ = y;
  left_ = x;
  right_ = x;
  const Stretch start{LastBorderBefore(pixels, x, border) + 1,
                      FirstBorder(pixels, x + 1, width_, border) - 1};
  SweepStretch(pixels, y, start, fill);
  seeds_.clear();
  Sweep(page, y, start, -1, fill, border);
  Sweep(page, y, start, 1, fill, border);
  if (seeds_.empty())
    return {left_, right_, top_, bottom_};
  MarkSwept();
  while (!seeds_.empty()) {
    const Seed seed = seeds_.back();
    seeds_.pop_back();
    pixels = page.data() + static_cast<std::ptrdiff_t>(seed.y) * width_;
    if (pixels[seed.x] == border || BitSet(ReachedRow(seed.y), seed.x))
      continue;
    const Stretch stretch{LastBorderBefore(pixels, seed.x, border) + 1,
                          FirstBorder(pixels, seed.x + 1, width_, border) - 1};
    FillStretch(pixels, seed.y, stretch, fill);
    for (const int next_y : {seed.y - 1, seed.y + 1}) {
      if (next_y != seed.from_y) {
        SeedRow(page, next_y, stretch, border, seed.y, stretch, false);
        continue;
      }
      // Back towards the row seen from: only the parts that reach past its stretch.
      SeedRow(page, next_y, {stretch.left, std::min(stretch.right, seed.from.left - 1)}, border,
              seed.y, stretch, false);
      SeedRow(page, next_y, {std::max(stretch.left, seed.from.right + 1), stretch.right}, border,
              seed.y, stretch, false);
    }
  }
  ForgetReachedRows();
  return {left_, right_, top_, bottom_};
}

}  // namespace truv
