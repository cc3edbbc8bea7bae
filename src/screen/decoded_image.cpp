#include "screen/decoded_image.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <span>

#include "platform/bit_spread.h"

// AVX2 is not in the x86-64 baseline: its decoder runs only where the processor has it.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TRUV_AVX2 1
#include <immintrin.h>
#else
#define TRUV_AVX2 0
#endif

namespace truv {

namespace {

constexpr int kPlanes = 4;
constexpr std::size_t kPixelsPerByte = 8;

// For each plane, a plane byte's eight pixels holding that plane's bit of their colour.
constexpr auto kPlaneSpread = [] {
  std::array<std::array<EightPixels, 256>, kPlanes> tables{};
  for (std::size_t plane = 0; plane < tables.size(); ++plane) {
    for (std::size_t byte = 0; byte < 256; ++byte)
      tables[plane][byte] = kBitSpread[byte] << plane;
  }
  return tables;
}();

std::size_t PlaneBytes(std::size_t width) {
  return (width + kPixelsPerByte - 1) / kPixelsPerByte;
}

// GCC's vectoriser turns the lookups into single-lane gathers that take half as
// long again as the plain loop.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC optimize("no-tree-vectorize")
#endif

// The plane bytes from first_byte on into their pixels of the width at line, eight per step.
void DecodeBytesByTables(const std::uint8_t* planes, std::size_t plane_bytes,
                         std::size_t first_byte, std::size_t width, Colour* line) {
  const std::uint8_t* plane1 = planes + plane_bytes;
  const std::uint8_t* plane2 = plane1 + plane_bytes;
  const std::uint8_t* plane3 = plane2 + plane_bytes;
  const auto colours_at = [&](std::size_t i) {
    return kPlaneSpread[0][planes[i]] | kPlaneSpread[1][plane1[i]] | kPlaneSpread[2][plane2[i]] |
           kPlaneSpread[3][plane3[i]];
  };
  const std::size_t whole_bytes = width / kPixelsPerByte;
  for (std::size_t i = first_byte; i < whole_bytes; ++i) {
    const EightPixels colours = colours_at(i);
    std::memcpy(line + i * kPixelsPerByte, &colours, sizeof colours);
  }
  if (whole_bytes < plane_bytes) {
    // The last byte's bits past the width are no pixels.
    const EightPixels colours = colours_at(whole_bytes);
    std::memcpy(line + whole_bytes * kPixelsPerByte, &colours,
                width - whole_bytes * kPixelsPerByte);
  }
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC pop_options
#endif

void DecodeByTables(std::size_t width, std::size_t height, const std::uint8_t* rows,
                    Colour* pixels) {
  const std::size_t plane_bytes = PlaneBytes(width);
  for (std::size_t y = 0; y < height; ++y)
    DecodeBytesByTables(rows + y * kPlanes * plane_bytes, plane_bytes, 0, width,
                        pixels + y * width);
}

#if TRUV_AVX2

// Thirty-two pixels from four bytes of each plane, which both halves of each
// plane's register hold from byte first on: each byte copied to the lanes of
// its eight pixels, each lane tested at its own pixel's bit, and the four
// planes' answers put together as the colour's bits.
__attribute__((target("avx2"))) __m256i ColoursOf32(const __m256i (&planes)[kPlanes], int first) {
  const __m256i to_lanes =
      _mm256_add_epi8(_mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2,
                                       2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3),
                      _mm256_set1_epi8(static_cast<char>(first)));
  // The top bit is the leftmost pixel.
  const __m256i pixel_bits = _mm256_set1_epi64x(0x0102040810204080);
  __m256i colours = _mm256_setzero_si256();
  for (int plane = 0; plane < kPlanes; ++plane) {
    const __m256i spread = _mm256_shuffle_epi8(planes[plane], to_lanes);
    const __m256i set = _mm256_cmpeq_epi8(_mm256_and_si256(spread, pixel_bits), pixel_bits);
    colours = _mm256_or_si256(
        colours, _mm256_and_si256(set, _mm256_set1_epi8(static_cast<char>(1 << plane))));
  }
  return colours;
}

// 128 pixels a step from sixteen bytes of each plane, then 32 from four, then
// eight by the tables.
__attribute__((target("avx2"))) inline void DecodeRowByAvx2(const std::uint8_t* planes,
                                                            std::size_t plane_bytes,
                                                            std::size_t width, Colour* line) {
  constexpr std::size_t kRegisterPixels = sizeof(__m256i);
  std::size_t i = 0;
  for (; i * kPixelsPerByte + 4 * kRegisterPixels <= width; i += 16) {
    __m256i sixteen[kPlanes];
    for (int plane = 0; plane < kPlanes; ++plane) {
      sixteen[plane] = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(
          planes + static_cast<std::size_t>(plane) * plane_bytes + i)));
    }
    for (int quarter = 0; quarter < 4; ++quarter) {
      _mm256_storeu_si256(
          reinterpret_cast<__m256i*>(line + i * kPixelsPerByte +
                                     static_cast<std::size_t>(quarter) * kRegisterPixels),
          ColoursOf32(sixteen, 4 * quarter));
    }
  }
  for (; i * kPixelsPerByte + kRegisterPixels <= width; i += 4) {
    __m256i four[kPlanes];
    for (int plane = 0; plane < kPlanes; ++plane) {
      std::int32_t bytes = 0;
      std::memcpy(&bytes, planes + static_cast<std::size_t>(plane) * plane_bytes + i, sizeof bytes);
      four[plane] = _mm256_set1_epi32(bytes);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(line + i * kPixelsPerByte),
                        ColoursOf32(four, 0));
  }
  if (i < plane_bytes)
    DecodeBytesByTables(planes, plane_bytes, i, width, line);
}

__attribute__((target("avx2"))) void DecodeByAvx2(std::size_t width, std::size_t height,
                                                  const std::uint8_t* rows, Colour* pixels) {
  const std::size_t plane_bytes = PlaneBytes(width);
  for (std::size_t y = 0; y < height; ++y)
    DecodeRowByAvx2(rows + y * kPlanes * plane_bytes, plane_bytes, width, pixels + y * width);
}

#endif

constexpr std::array kDecoders = {
    &DecodeByTables,
#if TRUV_AVX2
    &DecodeByAvx2,
#endif
};

}  // namespace

std::span<const PixelDecoder> PixelDecoders() {
#if TRUV_AVX2
  if (!__builtin_cpu_supports("avx2"))
    return std::span(kDecoders).first(1);
#endif
  return kDecoders;
}

std::size_t ImageBytes(int width, int height) {
  return kImageSizeBytes +
         kPlanes * PlaneBytes(static_cast<std::size_t>(width)) * static_cast<std::size_t>(height);
}

void DecodePixels(int width, int height, std::span<const std::uint8_t> rows,
                  std::span<Colour> pixels) {
  PixelDecoders().back()(static_cast<std::size_t>(width), static_cast<std::size_t>(height),
                         rows.data(), pixels.data());
}

void DecodeImageInto(int width, int height, std::span<const std::uint8_t> rows,
                     DecodedImage& image) {
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  DecodePixels(width, height, rows, image.pixels);
}

DecodedImage DecodeImage(int width, int height, std::span<const std::uint8_t> rows) {
  DecodedImage image;
  DecodeImageInto(width, height, rows, image);
  return image;
}

}  // namespace truv
