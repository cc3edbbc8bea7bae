#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/pixel_words.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace truv {

// Which of up to 64 pixels of a row have one colour, as the bits of a word, the
// leftmost pixel the lowest bit. The row is read in whole words that lie inside
// it: rows of at least kColourBitsRowPixels pixels.
inline constexpr int kColourBitsRowPixels = 16;

// The count lowest bits, 1 <= count <= 64.
inline std::uint64_t LowestBits(int count) {
  return ~std::uint64_t{0} >> (64 - count);
}

// Bit i for the pixels x + i, 1 <= count <= 64, from step_bits(at), the bits of
// the kStep pixels from at on: the last pixels from the row's step that ends
// with them, or its first, shifted into place (a pixel seen twice gives its bit
// twice). Always inlined: a call for each few pixels would cost more than the looks.
template <int kStep, typename StepBits>
[[gnu::always_inline]] inline std::uint64_t GatherBits(int x, int count, StepBits step_bits) {
  std::uint64_t bits = 0;
  int i = 0;
  for (; i + kStep <= count; i += kStep)
    bits |= step_bits(x + i) << i;
  if (i < count) {
    const int at = std::max(x + count - kStep, 0);
    const std::uint64_t last = step_bits(at);
    bits |= at >= x ? last << (at - x) : last >> (x - at);
  }
  return bits & LowestBits(count);
}

// Bit i for the pixels x + i of the row that have the colour, 1 <= count <= 64;
// eight pixels a step in plain words.
inline std::uint64_t ColourBitsByWords(const std::uint8_t* row, int x, int count,
                                       std::uint8_t colour) {
  return GatherBits<8>(x, count, [&](int at) {
    // The top bit of each matching byte gathered into the word's top byte, in order.
    return ((BytesEqualTo(row + at, colour) >> 7) * 0x0102040810204080) >> 56;
  });
}

#if defined(__SSE2__)
// The same, sixteen pixels a step in the vector registers that every x86-64 has.
inline std::uint64_t ColourBitsBySse2(const std::uint8_t* row, int x, int count,
                                      std::uint8_t colour) {
  const __m128i colours = _mm_set1_epi8(static_cast<char>(colour));
  return GatherBits<16>(x, count, [&](int at) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at));
    return static_cast<std::uint64_t>(
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(pixels, colours))));
  });
}
#endif

inline std::uint64_t ColourBits(const std::uint8_t* row, int x, int count, std::uint8_t colour) {
#if defined(__SSE2__)
  return ColourBitsBySse2(row, x, count, colour);
#else
  return ColourBitsByWords(row, x, count, colour);
#endif
}

}  // namespace truv
