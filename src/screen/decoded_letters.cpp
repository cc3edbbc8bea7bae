/*
 * Serves letter images from one cache entry per letter, checked against the raw bytes.
 */
#include "screen/decoded_letters.h"

#include <algorithm>

namespace truv {

const DecodedImage& DecodedLetters::Decode(int letter, std::span<const std::uint8_t> image,
                                           int width, int height) {
  Entry& entry = entries_[static_cast<std::size_t>(letter - 1)];
  // The size header is compared too, so a changed width or height also decodes again.
  if (!std::equal(entry.image.begin(), entry.image.end(), image.begin(), image.end())) {
    entry.image.assign(image.begin(), image.end());
    entry.decoded = DecodeImage(width, height, image.subspan(kImageSizeBytes));
  }
  return entry.decoded;
}

}  // namespace truv
