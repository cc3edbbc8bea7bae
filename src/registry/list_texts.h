#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "registry/registry_record.h"

namespace truv {

constexpr int kListSize = kPictureListLimit;  // the longest list

// The texts of the selection list, kept in place: the game clears the list before
// every read of it, four times a screen, and strings of their own would be made
// anew for every entry of every run.
class ListTexts {
 public:
  // Entry 0 to kListSize.
  std::string_view operator[](int entry) const {
    const auto index = static_cast<std::size_t>(entry);
    const std::size_t length = lengths_.at(index);
    return {bytes_.data() + RoomOf(index), length};
  }
  // Entries 1 to limit become entry_bytes blanks, the others empty.
  void Clear(int limit, std::size_t entry_bytes);
  // The text of an entry, or as much of it as an entry holds.
  void Set(int entry, std::string_view text);
  // Adds to the end of an entry's text, as far as the entry has room.
  void Append(int entry, std::string_view text);

  // The longest entry of any list: a board line.
  static constexpr std::size_t kEntryBytes = kBoardLineBytes;

 private:
  static constexpr std::size_t RoomOf(std::size_t index) { return index * kEntryBytes; }

  // Entry after entry, each in a room of kEntryBytes.
  std::array<char, (kListSize + 1) * kEntryBytes> bytes_{};
  std::array<std::uint8_t, kListSize + 1> lengths_{};
};

static_assert(kNameWidth <= ListTexts::kEntryBytes && kPictureEntryBytes <= ListTexts::kEntryBytes);

}  // namespace truv
