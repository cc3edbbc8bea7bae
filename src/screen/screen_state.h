#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "screen/decoded_letters.h"
#include "screen/decoded_pictures.h"

namespace truv {

struct ScreenState {
  // The loaded data of CHARS.SET: the letter images A to Z, 100 bytes apart.
  std::vector<std::uint8_t> GlyphSet;
  DecodedLetters decoded_letters;
  // The bytes of the picture file shown last; their room serves the next one.
  std::vector<std::uint8_t> picture_file;
  // Shared by runs that show the same pictures one after the other.
  std::shared_ptr<DecodedPictures> decoded_pictures = std::make_shared<DecodedPictures>();
};

}  // namespace truv
