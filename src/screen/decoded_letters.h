#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "screen/decoded_image.h"
#include "screen/image.h"

namespace truv {

// The letters of the GlyphSet as decoded last, each with the bytes it came from.
// A name label draws the same few letters again and again; a letter is decoded
// again only when its bytes are no longer the ones it was decoded from.
class DecodedLetters {
 public:
  // The width x height image of letter 1 to 26; image holds its size header and rows.
  const DecodedImage& Decode(int letter, std::span<const std::uint8_t> image, int width,
                             int height);

 private:
  struct Entry {
    std::vector<std::uint8_t> image;
    DecodedImage decoded;
  };

  std::array<Entry, kLetterCount> entries_;
};

}  // namespace truv
