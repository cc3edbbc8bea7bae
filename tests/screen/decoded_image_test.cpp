// Every decoder this processor runs, against the plane bits read one by one.
#include "screen/decoded_image.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace truv {
namespace {

constexpr int kPlanes = 4;
constexpr Colour kUntouched = 0xAA;

// Pixel (x, y) of rows of four plane rows of plane_bytes each, bit by bit.
Colour PlanarPixel(const std::uint8_t* rows, std::size_t plane_bytes, std::size_t x,
                   std::size_t y) {
  Colour colour = 0;
  for (std::size_t plane = 0; plane < kPlanes; ++plane) {
    if ((rows[(y * kPlanes + plane) * plane_bytes + x / 8] >> (7 - x % 8)) & 1)
      colour = static_cast<Colour>(colour | 1 << plane);
  }
  return colour;
}

// Every width from 1 to 640 pixels (1 to 80 bytes a plane, the last byte full or
// not), one row and three, the rows at every offset from an 8-byte boundary,
// random bits in the padding too; nothing may be written past the last pixel.
TEST(PixelDecoders, EachGivesEveryPixelItsPlaneBitsAtEveryWidthAndWritesNoMore) {
  std::mt19937 random(2026);
  for (const PixelDecoder decode : PixelDecoders()) {
    const char* name = decode == PixelDecoders().front() ? "tables" : "faster";
    for (const std::size_t height : {1, 3}) {
      for (std::size_t width = 1; width <= 640; ++width) {
        const std::size_t plane_bytes = (width + 7) / 8;
        const std::size_t offset = width % 8;
        std::vector<std::uint8_t> bytes(offset + kPlanes * plane_bytes * height);
        for (std::uint8_t& byte : bytes)
          byte = static_cast<std::uint8_t>(random());
        const std::uint8_t* rows = bytes.data() + offset;
        std::vector<Colour> pixels(width * height + 40, kUntouched);
        decode(width, height, rows, pixels.data());
        for (std::size_t y = 0; y < height; ++y) {
          for (std::size_t x = 0; x < width; ++x) {
            ASSERT_EQ(pixels[y * width + x], PlanarPixel(rows, plane_bytes, x, y))
                << name << ", " << width << " x " << height << ", at " << x << "," << y;
          }
        }
        for (std::size_t i = width * height; i < pixels.size(); ++i)
          ASSERT_EQ(pixels[i], kUntouched) << name << ", " << width << " x " << height;
      }
    }
  }
}

#if defined(__x86_64__)
TEST(PixelDecoders, TheShuffleDecoderIsOfferedWhereTheProcessorHasAvx2) {
  EXPECT_EQ(PixelDecoders().size(), __builtin_cpu_supports("avx2") ? 2u : 1u);
}
#endif

}  // namespace
}  // namespace truv
