// The colour bits of a row against a pixel-by-pixel look, in every way this
// processor computes them, at every start and length in rows of several widths.
#include "platform/colour_bits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace truv {
namespace {

using ColourBitsOf = std::uint64_t (*)(const std::uint8_t*, int, int, std::uint8_t);

std::uint64_t PlainColourBits(const std::uint8_t* row, int x, int count, std::uint8_t colour) {
  std::uint64_t bits = 0;
  for (int i = 0; i < count; ++i) {
    if (row[x + i] == colour)
      bits |= std::uint64_t{1} << i;
  }
  return bits;
}

std::vector<ColourBitsOf> Ways() {
  std::vector<ColourBitsOf> ways = {&ColourBitsByWords, &ColourBits};
#if defined(__SSE2__)
  ways.push_back(&ColourBitsBySse2);
#endif
  return ways;
}

// Rows of exactly their width, so that the sanitizer build sees any read past them.
TEST(ColourBits, EveryWayMatchesAPixelByPixelLookAtEveryStartAndLength) {
  std::mt19937 random(1612);
  for (const int width : {kColourBitsRowPixels, 17, 23, 31, 64, 65, 100, 640}) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
    for (std::uint8_t& pixel : row)
      pixel = static_cast<std::uint8_t>(random() % 3);
    for (const ColourBitsOf way : Ways()) {
      for (int x = 0; x < width; ++x) {
        for (int count = 1; count <= 64 && x + count <= width; ++count) {
          for (const std::uint8_t colour : {0, 1, 7}) {
            ASSERT_EQ(way(row.data(), x, count, colour),
                      PlainColourBits(row.data(), x, count, colour))
                << "width " << width << ", from " << x << ", " << count << " pixels, colour "
                << int{colour};
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace truv
