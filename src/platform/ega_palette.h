/*
 * Holds the sixteen colours as 8-bit red, green and blue triples fixed at compile time, so that a
 * colour number from 0 to 15 indexes the table directly.
 */
#pragma once

#include <array>
#include <cstdint>

namespace truv {

struct Rgb {
  // The order of the channels matters, because the table fills them by position: {0xAA, 0x55,
  // 0x00} at index 6 is red 170, green 85, blue 0.
  std::uint8_t r, g, b;
};

// The 16 colours of the EGA default palette.
constexpr std::array<Rgb, 16> kEgaPalette = {{{0x00, 0x00, 0x00},
                                              {0x00, 0x00, 0xAA},
                                              {0x00, 0xAA, 0x00},
                                              {0x00, 0xAA, 0xAA},
                                              {0xAA, 0x00, 0x00},
                                              {0xAA, 0x00, 0xAA},
                                              {0xAA, 0x55, 0x00},
                                              {0xAA, 0xAA, 0xAA},
                                              {0x55, 0x55, 0x55},
                                              {0x55, 0x55, 0xFF},
                                              {0x55, 0xFF, 0x55},
                                              {0x55, 0xFF, 0xFF},
                                              {0xFF, 0x55, 0x55},
                                              {0xFF, 0x55, 0xFF},
                                              {0xFF, 0xFF, 0x55},
                                              {0xFF, 0xFF, 0xFF}}};

}  // namespace truv
