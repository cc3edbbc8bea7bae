#include "platform/span_fill.h"

#include <algorithm>

namespace truv {

namespace {

constexpr int kBitsPerWord = 64;

bool BitSet(const std::uint64_t* row, int x) {
  return (row[x / kBitsPerWord] >> (x % kBitsPerWord)) & 1;
}

}  // namespace

// Runs are taken whole: a run ends only at the border or the page edge, so a
// run is either all filled or not at all, and one pixel tells which.

SpanFill::SpanFill(int width, int height)
    : width_(width),
      height_(height),
      words_per_row_((width + kBitsPerWord - 1) / kBitsPerWord),
      reached_(static_cast<std::size_t>(words_per_row_) * static_cast<std::size_t>(height), 0) {}

const std::uint64_t* SpanFill::ReachedRow(int y) const {
  return reached_.data() + static_cast<std::ptrdiff_t>(y) * words_per_row_;
}

void SpanFill::MarkReached(int y, Stretch stretch) {
  std::uint64_t* row = reached_.data() + static_cast<std::ptrdiff_t>(y) * words_per_row_;
  const int first_word = stretch.left / kBitsPerWord;
  const int last_word = stretch.right / kBitsPerWord;
  for (int word = first_word; word <= last_word; ++word) {
    std::uint64_t mask = ~std::uint64_t{0};
    if (word == first_word)
      mask &= ~std::uint64_t{0} << (stretch.left % kBitsPerWord);
    if (word == last_word)
      mask &= ~std::uint64_t{0} >> (kBitsPerWord - 1 - stretch.right % kBitsPerWord);
    row[word] |= mask;
  }
}

void SpanFill::SeedRow(std::span<const std::uint8_t> page, int y, Stretch stretch,
                       std::uint8_t border) {
  if (y < 0 || y >= height_)
    return;
  const std::uint8_t* pixels = page.data() + static_cast<std::ptrdiff_t>(y) * width_;
  const std::uint64_t* reached = ReachedRow(y);
  int x = stretch.left;
  while (x <= stretch.right) {
    if (pixels[x] == border) {
      ++x;
      continue;
    }
    if (!BitSet(reached, x))
      seeds_.emplace_back(x, y);
    while (x <= stretch.right && pixels[x] != border)
      ++x;
  }
}

void SpanFill::ForgetReachedRows(int top, int bottom) {
  const auto first = reached_.begin() + static_cast<std::ptrdiff_t>(top) * words_per_row_;
  const auto last = reached_.begin() + static_cast<std::ptrdiff_t>(bottom + 1) * words_per_row_;
  std::fill(first, last, 0);
}

void SpanFill::Fill(std::span<std::uint8_t> page, int x, int y, std::uint8_t fill,
                    std::uint8_t border) {
  if (x < 0 || x >= width_ || y < 0 || y >= height_)
    return;
  int top = y;
  int bottom = y;
  seeds_.clear();
  seeds_.emplace_back(x, y);
  while (!seeds_.empty()) {
    const auto [seed_x, seed_y] = seeds_.back();
    seeds_.pop_back();
    std::uint8_t* pixels = page.data() + static_cast<std::ptrdiff_t>(seed_y) * width_;
    if (pixels[seed_x] == border || BitSet(ReachedRow(seed_y), seed_x))
      continue;
    Stretch stretch{seed_x, seed_x};
    while (stretch.left > 0 && pixels[stretch.left - 1] != border)
      --stretch.left;
    while (stretch.right < width_ - 1 && pixels[stretch.right + 1] != border)
      ++stretch.right;
    MarkReached(seed_y, stretch);
    std::fill(pixels + stretch.left, pixels + stretch.right + 1, fill);
    top = std::min(top, seed_y);
    bottom = std::max(bottom, seed_y);
    SeedRow(page, seed_y - 1, stretch, border);
    SeedRow(page, seed_y + 1, stretch, border);
  }
  ForgetReachedRows(top, bottom);
}

}  // namespace truv
