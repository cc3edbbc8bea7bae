/*
 * Turns pixels into the planar image format and writes finished files. EncodeImage collects a
 * rectangle of the display and passes it to EncodePixels, which does the packing; PictureFileBytes
 * can then put the file header before the result, and WriteBytes stores it. Sizes that do not fit
 * the 16-bit header fields are refused with std::invalid_argument instead of being cut short.
 */
#include "tools/art/image_encoder.h"

#include <fstream>
#include <stdexcept>

namespace truv {

namespace {

constexpr int kPlanes = 4;

// Low byte first: 0x0140 is stored as 0x40, 0x01. Bits above the lowest 16 are dropped, so callers
// check the range beforehand.
void AppendWord(std::vector<std::uint8_t>& bytes, unsigned value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

std::vector<std::uint8_t> EncodePixels(int width, int height, std::span<const Colour> pixels) {
  // The negative sizes are ruled out first, because the cast to size_t would turn them into huge
  // values.
  if (width < 0 || height < 0 || width > 0xFFFF || height > 0xFFFF ||
      pixels.size() != static_cast<std::size_t>(width) * height) {
    throw std::invalid_argument("image size does not match its pixels");
  }
  // Rounded up to whole bytes: 95 pixels take 12 bytes per plane row, and the last spare bit stays
  // 0.
  const std::size_t plane_bytes = (static_cast<std::size_t>(width) + 7) / 8;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(4 + static_cast<std::size_t>(height) * kPlanes * plane_bytes);
  AppendWord(bytes, static_cast<unsigned>(width));
  AppendWord(bytes, static_cast<unsigned>(height));
  for (int y = 0; y < height; ++y) {
    for (int plane = 0; plane < kPlanes; ++plane) {
      const std::size_t start = bytes.size();
      bytes.resize(start + plane_bytes, 0);
      for (int x = 0; x < width; ++x) {
        // Each plane takes one bit of the colour number: colour 14 (binary 1110) sets planes 1, 2
        // and 3. Pixel x = 10 lands in byte 1 under the mask 0x80 >> 2 = 0x20.
        if ((pixels[static_cast<std::size_t>(y) * width + x] >> plane) & 1) {
          bytes[start + x / 8] =
              static_cast<std::uint8_t>(bytes[start + x / 8] | (0x80 >> (x % 8)));
        }
      }
    }
  }
  return bytes;
}

std::vector<std::uint8_t> EncodeImage(const Display& display, int x, int y, int width, int height) {
  std::vector<Colour> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col)
      pixels.push_back(display.PixelAt(x + col, y + row));
  }
  return EncodePixels(width, height, pixels);
}

std::vector<std::uint8_t> PictureFileBytes(std::span<const std::uint8_t> data) {
  if (data.size() > 0xFFFF)
    throw std::invalid_argument("picture data too long for its header");
  std::vector<std::uint8_t> bytes = {0xFD};
  AppendWord(bytes, 0);  // segment and offset of the saved memory: the game ignores them
  AppendWord(bytes, 0);
  AppendWord(bytes, static_cast<unsigned>(data.size()));
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so the single test after it catches a failed open, write
  // or flush.
  out.close();
  if (!out)
    throw std::runtime_error("cannot write " + path.string());
}

}  // namespace truv
