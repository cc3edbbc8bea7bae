#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/decoded_image.h"

namespace truv {

// The pictures decoded so far, each with the data it came from. A picture file is
// still read in full every time it is shown; only when its data is the same as
// last time is the decoding skipped.
class DecodedPictures {
 public:
  // The image of width x height at the start of data, the picture file's data
  // as just read from dos_path; data must hold the whole image.
  const DecodedImage& Decode(std::string_view dos_path, std::span<const std::uint8_t> data,
                             int width, int height);

 private:
  struct Entry {
    std::string dos_path;
    std::vector<std::uint8_t> data;
    DecodedImage image;
  };
  // The strips of both screens and the portraits of a game.
  static constexpr std::size_t kMostEntries = 16;

  std::vector<Entry> entries_;
};

}  // namespace truv
