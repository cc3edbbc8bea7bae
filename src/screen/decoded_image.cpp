#include "screen/decoded_image.h"

#include <algorithm>
#include <cstring>

#include "platform/bit_spread.h"

namespace truv {

namespace {

constexpr int kPlanes = 4;
constexpr int kPixelsPerByte = 8;

std::size_t PlaneBytes(int width) {
  return (static_cast<std::size_t>(width) + kPixelsPerByte - 1) / kPixelsPerByte;
}

// One row of plane bytes into colour numbers, eight pixels per step; line has
// room for every bit of the plane rows, also those past the width.
void DecodeRow(const std::uint8_t* planes, std::size_t plane_bytes, Colour* line) {
  const std::uint8_t* plane1 = planes + plane_bytes;
  const std::uint8_t* plane2 = plane1 + plane_bytes;
  const std::uint8_t* plane3 = plane2 + plane_bytes;
  for (std::size_t i = 0; i < plane_bytes; ++i) {
    const EightPixels colours = kBitSpread[planes[i]] | kBitSpread[plane1[i]] << 1 |
                                kBitSpread[plane2[i]] << 2 | kBitSpread[plane3[i]] << 3;
    std::memcpy(line + i * kPixelsPerByte, &colours, sizeof colours);
  }
}

}  // namespace

std::size_t ImageBytes(int width, int height) {
  return kImageSizeBytes + kPlanes * PlaneBytes(width) * static_cast<std::size_t>(height);
}

DecodedImage DecodeImage(int width, int height, std::span<const std::uint8_t> rows) {
  DecodedImage image{width, height, {}};
  const std::size_t plane_bytes = PlaneBytes(width);
  const auto row_pixels = static_cast<std::size_t>(width);
  image.pixels.resize(row_pixels * static_cast<std::size_t>(height));
  if (image.pixels.empty())
    return image;
  std::vector<Colour> line(plane_bytes * kPixelsPerByte);
  for (int y = 0; y < height; ++y) {
    DecodeRow(rows.data() + static_cast<std::size_t>(y) * kPlanes * plane_bytes, plane_bytes,
              line.data());
    std::copy_n(line.begin(), row_pixels,
                image.pixels.begin() + static_cast<std::ptrdiff_t>(y * row_pixels));
  }
  return image;
}

}  // namespace truv
