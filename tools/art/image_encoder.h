#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/display.h"

namespace truv {

// The image of a width x height block of colour numbers (row by row): the size
// header, then per row the four plane rows, leftmost pixel in the top bit.
std::vector<std::uint8_t> EncodePixels(int width, int height, std::span<const Colour> pixels);
// The image of a rectangle of the shown page, top-left corner (x, y).
std::vector<std::uint8_t> EncodeImage(const Display& display, int x, int y, int width, int height);
// The picture file around the data: signature 0xFD, segment, offset, length, data.
std::vector<std::uint8_t> PictureFileBytes(std::span<const std::uint8_t> data);
// Writes the bytes, replacing the file; throws std::runtime_error on failure.
void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace truv
