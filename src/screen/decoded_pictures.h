#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/decoded_image.h"

namespace truv {

class MemoryFiles;

// The pictures decoded so far, each with the data it came from. A picture file is
// read in full every time it is shown, unless it was marked as read from files
// in memory that have not changed since; when its data is the same as last
// time, the decoding is skipped.
class DecodedPictures {
 public:
  // The strips of both screens and the portraits of a game.
  static constexpr std::size_t kMostEntries = 16;

  // Keeps the most_kept pictures shown last; with none kept, each is decoded anew.
  explicit DecodedPictures(std::size_t most_kept = kMostEntries) : most_kept_(most_kept) {}

  bool KeepsNone() const { return most_kept_ == 0; }

  // The image of width x height at the start of data, the picture file's data
  // as just read from dos_path; data must hold the whole image. The image
  // stays valid until the next call.
  const DecodedImage& Decode(std::string_view dos_path, std::span<const std::uint8_t> data,
                             int width, int height);

  // Marks the picture decoded last from dos_path as read from the files as they are now.
  void MarkRead(std::string_view dos_path, const MemoryFiles& files);
  // That picture, while the files have not changed since it was marked as read
  // from them: the same file with the same bytes.
  const DecodedImage* Unchanged(std::string_view dos_path, const MemoryFiles& files) const;

 private:
  struct Entry {
    std::string dos_path;
    std::vector<std::uint8_t> data;
    DecodedImage image;
    const MemoryFiles* read_from = nullptr;
    std::uint64_t read_at_change = 0;  // the files' count of changes then
  };
  // The entry of the path in entries (entries_, const or not), or their end.
  template <typename Entries>
  static auto Find(Entries& entries, std::string_view dos_path);

  std::size_t most_kept_;
  std::vector<Entry> entries_;
  DecodedImage unkept_;  // the last picture when none are kept
};

}  // namespace truv
