#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace truv {

// Pixels of one byte each, looked at eight at a time: a word of eight bytes, the
// lowest byte the leftmost pixel.
static_assert(std::endian::native == std::endian::little);
inline constexpr std::uint64_t kLowBits = 0x0101010101010101;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080;

// The top bit of every byte of the word at pixels that differs from colour, and no other bit.
inline std::uint64_t BytesOtherThan(const std::uint8_t* pixels, std::uint8_t colour) {
  std::uint64_t word = 0;
  std::memcpy(&word, pixels, sizeof word);
  const std::uint64_t differs = word ^ (kLowBits * colour);
  return (((differs & ~kHighBits) + ~kHighBits) | differs) & kHighBits;
}

// The top bit of every byte of the word at pixels that equals colour, and no other bit.
inline std::uint64_t BytesEqualTo(const std::uint8_t* pixels, std::uint8_t colour) {
  return BytesOtherThan(pixels, colour) ^ kHighBits;
}

// Whether a pixel from left to right, both included, has the colour; the words
// read lie inside that stretch, the last one overlapping where it must.
inline bool AnyPixelOf(const std::uint8_t* pixels, int left, int right, std::uint8_t colour) {
  if (right - left < 7) {
    for (int x = left; x <= right; ++x) {
      if (pixels[x] == colour)
        return true;
    }
    return false;
  }
  for (int x = left; x < right - 7; x += 8) {
    if (BytesEqualTo(pixels + x, colour) != 0)
      return true;
  }
  return BytesEqualTo(pixels + right - 7, colour) != 0;
}

}  // namespace truv
