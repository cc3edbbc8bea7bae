/*
 * Caches decoded pictures by path, in a vector held in order of insertion. Decode compares the
 * file's data with the stored copy and decodes only on a difference. MarkRead then ties an entry
 * to a MemoryFiles object and its change count, which lets Unchanged return the image without any
 * data to compare.
 */
#include "screen/decoded_pictures.h"

#include <algorithm>

#include "platform/memory_files.h"

namespace truv {

template <typename Entries>
auto DecodedPictures::Find(Entries& entries, std::string_view dos_path) {
  return std::find_if(entries.begin(), entries.end(),
                      [&](const Entry& entry) { return entry.dos_path == dos_path; });
}

const DecodedImage& DecodedPictures::Decode(std::string_view dos_path,
                                            std::span<const std::uint8_t> data, int width,
                                            int height) {
  // This case must leave first: with a limit of 0 the erase below would run on an empty vector.
  if (most_kept_ == 0) {
    DecodeImageInto(width, height, data.subspan(kImageSizeBytes), unkept_);
    return unkept_;
  }
  auto entry = Find(entries_, dos_path);
  if (entry != entries_.end()) {
    // Data from anywhere: read from the files only when marked so again.
    entry->read_from = nullptr;
    if (std::equal(entry->data.begin(), entry->data.end(), data.begin(), data.end()))
      return entry->image;
  } else {
    // The front entry was inserted first; being shown again does not move an entry back.
    if (entries_.size() == most_kept_)
      entries_.erase(entries_.begin());
    entry = entries_.insert(entries_.end(), Entry{std::string(dos_path), {}, {}});
  }
  entry->data.assign(data.begin(), data.end());
  DecodeImageInto(width, height, data.subspan(kImageSizeBytes), entry->image);
  return entry->image;
}

void DecodedPictures::MarkRead(std::string_view dos_path, const MemoryFiles& files) {
  const auto entry = Find(entries_, dos_path);
  if (entry == entries_.end())
    return;
  entry->read_from = &files;
  entry->read_at_change = files.change_count();
}

const DecodedImage* DecodedPictures::Unchanged(std::string_view dos_path,
                                               const MemoryFiles& files) const {
  const auto entry = Find(entries_, dos_path);
  // Both must match, since a change count means something only for the object it came from.
  if (entry == entries_.end() || entry->read_from != &files ||
      entry->read_at_change != files.change_count())
    return nullptr;
  return &entry->image;
}

}  // namespace truv
