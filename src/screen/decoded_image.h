#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/display.h"

namespace truv {

// An image in the planar format of the picture files, turned into colour numbers.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<Colour> pixels;  // row by row, width apart
};

// The width and height words in front of the rows.
constexpr std::size_t kImageSizeBytes = 4;

// Bytes of the size header and the rows of a width x height image.
std::size_t ImageBytes(int width, int height);

// Decodes the rows of a width x height image (four plane rows per row, the top
// bit of a byte leftmost); rows must hold at least the bytes ImageBytes counts
// past the size header.
DecodedImage DecodeImage(int width, int height, std::span<const std::uint8_t> rows);
// The same into pixels, which must hold width x height of them.
void DecodePixels(int width, int height, std::span<const std::uint8_t> rows,
                  std::span<Colour> pixels);
// The same into image, whose pixel memory is used again where it is large enough.
void DecodeImageInto(int width, int height, std::span<const std::uint8_t> rows,
                     DecodedImage& image);

// Decodes the rows of a width x height image into its pixels, as DecodePixels does.
using PixelDecoder = void (*)(std::size_t width, std::size_t height, const std::uint8_t* rows,
                              Colour* pixels);
// The ways of decoding that this processor can run, the plain table lookups
// first; DecodePixels takes the last. All give the same pixels.
std::span<const PixelDecoder> PixelDecoders();

}  // namespace truv
