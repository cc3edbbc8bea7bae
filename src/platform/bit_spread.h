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
inline constexpr std::array<EightPixels, 256> kBitSpread = [] {
  std::array<EightPixels, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    std::array<std::uint8_t, 8> pixels{};
    for (unsigned bit = 0; bit < 8; ++bit)
      pixels[bit] = (byte >> (7 - bit)) & 1;
    table[byte] = std::bit_cast<EightPixels>(pixels);
  }
  return table;
}();

}  // namespace truv
