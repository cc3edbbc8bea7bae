#include "platform/span_fill.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/colour_bits.h"
#include "platform/pixel_words.h"

namespace truv {

namespace {

constexpr int kBitsPerWord = 64;

bool BitSet(const std::uint64_t* row, int x) {
  return (row[x / kBitsPerWord] >> (x % kBitsPerWord)) & 1;
}

// The pixels from x on of a run of count pixels, count <= 64, that are the
// border, or with want_border false those that are not, as ColourBits gives them.
std::uint64_t BitsOf(const std::uint8_t* pixels, int x, int count, std::uint8_t border,
                     bool want_border) {
  const std::uint64_t borders = ColourBits(pixels, x, count, border);
  return want_border ? borders : ~borders & LowestBits(count);
}

// The first pixel from x on, before end, that is the border (or with want_border
// false, is not); end when there is none.
int FirstOf(const std::uint8_t* pixels, int x, int end, std::uint8_t border, bool want_border) {
  for (; x < end; x += kBitsPerWord) {
    const std::uint64_t found =
        BitsOf(pixels, x, std::min(end - x, kBitsPerWord), border, want_border);
    if (found != 0)
      return x + std::countr_zero(found);
  }
  return end;
}

int FirstOpen(const std::uint8_t* pixels, int x, int end, std::uint8_t border) {
  return FirstOf(pixels, x, end, border, false);
}

int FirstBorder(const std::uint8_t* pixels, int x, int end, std::uint8_t border) {
  return FirstOf(pixels, x, end, border, true);
}

// The last border pixel before x; -1 when there is none.
int LastBorderBefore(const std::uint8_t* pixels, int x, std::uint8_t border) {
  for (; x > 0; x -= kBitsPerWord) {
    const int count = std::min(x, kBitsPerWord);
    if (const std::uint64_t found = ColourBits(pixels, x - count, count, border))
      return x - count + kBitsPerWord - 1 - std::countl_zero(found);
  }
  return -1;
}

// The first part outside the border of a row's pixels from left to before end:
// from its left to before past (left is end when there is none), and whether
// another part follows it before end.
struct FirstPart {
  int left = 0;
  int past = 0;
  bool more = false;
};

FirstPart FirstPartOf(const std::uint8_t* pixels, int left, int end, std::uint8_t border) {
  const int count = end - left;
  if (count > kBitsPerWord) {
    const int first = FirstOpen(pixels, left, end, border);
    if (first == end)
      return {end, end, false};
    const int past = FirstBorder(pixels, first + 1, end, border);
    return {first, past, past < end && FirstOpen(pixels, past, end, border) < end};
  }
  // One look at the whole stretch.
  const std::uint64_t borders = ColourBits(pixels, left, count, border);
  const std::uint64_t open = ~borders & LowestBits(count);
  if (open == 0)
    return {end, end, false};
  const int first = std::countr_zero(open);
  const std::uint64_t borders_after = borders >> first;
  const int past = borders_after != 0 ? first + std::countr_zero(borders_after) : count;
  return {left + first, left + past, past < count && (open >> past) != 0};
}

// Writes runs of one colour sixteen or eight pixels at a time, the last ones in
// a store that ends with them; a run shorter than eight in the row's word that
// ends with it, or its first, the word's other pixels written back as they were.
class RunPainter {
 public:
  explicit RunPainter(std::uint8_t colour) { std::memset(colours_, colour, sizeof colours_); }

  // Pixels left to before end of a row take the colour.
  void Paint(std::uint8_t* pixels, int left, int end) const {
    const int count = end - left;
    if (count >= kWide) {
      for (int x = left; x < end - kWide; x += kWide)
        std::memcpy(pixels + x, colours_, kWide);
      std::memcpy(pixels + end - kWide, colours_, kWide);
    } else if (count >= kWord) {
      std::memcpy(pixels + left, colours_, kWord);
      std::memcpy(pixels + end - kWord, colours_, kWord);
    } else {
      const int word = std::max(end - kWord, 0);
      const std::uint64_t run = LowestBits(kWord * count) << (kWord * (left - word));
      std::uint64_t colours = 0;
      std::memcpy(&colours, colours_, sizeof colours);
      std::uint64_t pixels_word = 0;
      std::memcpy(&pixels_word, pixels + word, sizeof pixels_word);
      pixels_word = (pixels_word & ~run) | (colours & run);
      std::memcpy(pixels + word, &pixels_word, sizeof pixels_word);
    }
  }

 private:
  static constexpr int kWide = 16;
  static constexpr int kWord = 8;
  std::uint8_t colours_[kWide];
};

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
  const int end = stretch.right + 1;
  for (int x = FirstOpen(pixels, stretch.left, end, border); x < end;
       x = FirstOpen(pixels, FirstBorder(pixels, x + 1, end, border), end, border)) {
    if (sweeping || !BitSet(reached, x))
      seeds_.push_back({x, y, from_y, from});
  }
}

void SpanFill::ForgetReachedRows() {
  const auto first = reached_.begin() + static_cast<std::ptrdiff_t>(top_) * words_per_row_;
  const auto last = reached_.begin() + static_cast<std::ptrdiff_t>(bottom_ + 1) * words_per_row_;
  std::fill(first, last, 0);
}

void SpanFill::SweepStretch(std::uint8_t* pixels, int y, Stretch stretch, std::uint8_t fill) {
  swept_[static_cast<std::size_t>(y)] = stretch;
  RunPainter(fill).Paint(pixels, stretch.left, stretch.right + 1);
  top_ = std::min(top_, y);
  bottom_ = std::max(bottom_, y);
  left_ = std::min(left_, stretch.left);
  right_ = std::max(right_, stretch.right);
}

void SpanFill::FillStretch(std::uint8_t* pixels, int y, Stretch stretch, std::uint8_t fill) {
  MarkReached(y, stretch);
  RunPainter(fill).Paint(pixels, stretch.left, stretch.right + 1);
  top_ = std::min(top_, y);
  bottom_ = std::max(bottom_, y);
  left_ = std::min(left_, stretch.left);
  right_ = std::max(right_, stretch.right);
}

void SpanFill::Sweep(std::span<std::uint8_t> page, int y, Stretch stretch, int step,
                     std::uint8_t fill, std::uint8_t border) {
  // The members in locals: as far as the compiler knows, a pixel written may be one of them.
  const int width = width_;
  const int height = height_;
  Stretch* const swept = swept_.data();
  int left_most = left_;
  int right_most = right_;
  const RunPainter painter(fill);
  for (int next = y + step; next >= 0 && next < height; y = next, next += step) {
    std::uint8_t* pixels = page.data() + static_cast<std::ptrdiff_t>(next) * width;
    const int end = stretch.right + 1;
    const auto [left, past, more] = FirstPartOf(pixels, stretch.left, end, border);
    if (left == end)
      break;  // closed by the border
    const bool closed_left = left > stretch.left || left == 0 || pixels[left - 1] == border;
    const bool closed_right = past < end || end == width || pixels[end] == border;
    if (more || !closed_left || !closed_right) {
      SeedRow(page, next, stretch, border, y, stretch, true);
      break;
    }
    stretch = {left, past - 1};
    swept[next] = stretch;
    painter.Paint(pixels, left, past);
    left_most = std::min(left_most, left);
    right_most = std::max(right_most, past - 1);
  }
  // y is the last row filled.
  top_ = std::min(top_, y);
  bottom_ = std::max(bottom_, y);
  left_ = left_most;
  right_ = right_most;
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
