#pragma once

#include <array>
#include <cstdint>

namespace truv {

// The small capital letters of the name labels, also used for the title:
// 5 pixels wide and 6 high, one bit per pixel, the leftmost in bit 4.
constexpr int kLetterWidth = 5;
constexpr int kLetterHeight = 6;
using LetterRows = std::array<std::uint8_t, kLetterHeight>;

// The rows of "A" to "Z", "0" to "9", "." and blank; any other character comes out blank.
LetterRows LetterShape(char c);

}  // namespace truv
