#pragma once

#include <array>
#include <cstdint>

namespace truv {

// One 8 x 14 character cell: a byte per pixel row, most significant bit leftmost.
using Glyph = std::array<std::uint8_t, 14>;

// Indexed by code page 437 byte; generated at build time from the console font.
extern const std::array<Glyph, 256> kCp437Glyphs;

}  // namespace truv
