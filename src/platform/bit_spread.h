#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace truv {

// Eight pixels of one byte each, in screen order in memory.
using EightPixels = std::uint64_t;

// For each byte of a one-bit-per-pixel row, its eight pixels as 0 or 1, the
// top bit leftmost. Each byte lane holds 0 or 1, so a lane may be shifted left
// or multiplied by a colour without carrying into its neighbour.
static_assert(std::endian::native == std::endian::little);
inline constexpr std::array<EightPixels, 256> kBitSpread = [] {
  std::array<EightPixels, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    // Pixel n is byte n in memory: the low byte first on these little-endian machines.
    for (unsigned bit = 0; bit < 8; ++bit)
      table[byte] |= EightPixels{(byte >> (7 - bit)) & 1u} << (8 * bit);
  }
  return table;
}();

}  // namespace truv
