#include "screen/decoded_pictures.h"

#include <algorithm>

namespace truv {

const DecodedImage& DecodedPictures::Decode(std::string_view dos_path,
                                            std::span<const std::uint8_t> data, int width,
                                            int height) {
  if (most_kept_ == 0) {
    DecodeImageInto(width, height, data.subspan(kImageSizeBytes), unkept_);
    return unkept_;
  }
  const auto same_path = [&](const Entry& entry) { return entry.dos_path == dos_path; };
  auto entry = std::find_if(entries_.begin(), entries_.end(), same_path);
  if (entry != entries_.end() &&
      std::equal(entry->data.begin(), entry->data.end(), data.begin(), data.end()))
    return entry->image;
  if (entry == entries_.end()) {
    if (entries_.size() == most_kept_)
      entries_.erase(entries_.begin());
    entry = entries_.insert(entries_.end(), Entry{std::string(dos_path), {}, {}});
  }
  entry->data.assign(data.begin(), data.end());
  DecodeImageInto(width, height, data.subspan(kImageSizeBytes), entry->image);
  return entry->image;
}

}  // namespace truv
