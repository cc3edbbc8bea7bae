#include "screen/decoded_image.h"

#include <array>
#include <cstring>

#include "platform/bit_spread.h"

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

std::size_t PlaneBytes(int width) {
  return (static_cast<std::size_t>(width) + kPixelsPerByte - 1) / kPixelsPerByte;
}

// GCC's vectoriser turns the lookups into single-lane gathers that take half as
// long again as the plain loop.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC push_options
#pragma GCC optimize("no-tree-vectorize")
#endif

// One row of plane bytes into the width colour numbers at line, eight pixels per step.
void DecodeRow(const std::uint8_t* planes, std::size_t plane_bytes, std::size_t width,
               Colour* line) {
  const std::uint8_t* plane1 = planes + plane_bytes;
  const std::uint8_t* plane2 = plane1 + plane_bytes;
  const std::uint8_t* plane3 = plane2 + plane_bytes;
  const auto colours_at = [&](std::size_t i) {
    return kPlaneSpread[0][planes[i]] | kPlaneSpread[1][plane1[i]] | kPlaneSpread[2][plane2[i]] |
           kPlaneSpread[3][plane3[i]];
  };
  const std::size_t whole_bytes = width / kPixelsPerByte;
  for (std::size_t i = 0; i < whole_bytes; ++i) {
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

}  // namespace

std::size_t ImageBytes(int width, int height) {
  return kImageSizeBytes + kPlanes * PlaneBytes(width) * static_cast<std::size_t>(height);
}

void DecodePixels(int width, int height, std::span<const std::uint8_t> rows,
                  std::span<Colour> pixels) {
  const std::size_t plane_bytes = PlaneBytes(width);
  const auto row_pixels = static_cast<std::size_t>(width);
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y)
    DecodeRow(rows.data() + y * kPlanes * plane_bytes, plane_bytes, row_pixels,
              pixels.data() + y * row_pixels);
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
