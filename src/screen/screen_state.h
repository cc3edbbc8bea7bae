#pragma once

#include <cstdint>
#include <vector>

namespace truv {

struct ScreenState {
  // The loaded data of CHARS.SET: the letter images A to Z, 100 bytes apart.
  std::vector<std::uint8_t> GlyphSet;
};

}  // namespace truv
