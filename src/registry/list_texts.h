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
    return {bytes_.at(static_cast<std::size_t>(entry)).data(),
            lengths_[static_cast<std::size_t>(entry)]};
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
  std::array<std::array<char, kEntryBytes>, kListSize + 1> bytes_{};
  std::array<std::uint8_t, kListSize + 1> lengths_{};
};

static_assert(kNameWidth <= ListTexts::kEntryBytes && kPictureEntryBytes <= ListTexts::kEntryBytes);

}  // namespace truv
