/*
 * Edits list texts in their fixed rooms without allocating: Clear sets the blank lengths, Set
 * empties one entry, and Append does the copying for both.
 */
#include "registry/list_texts.h"

#include <algorithm>
#include <cstring>

namespace truv {

void ListTexts::Clear(int limit, std::size_t entry_bytes) {
  const auto cleared = static_cast<std::size_t>(std::clamp(limit, 0, kListSize));
  const auto blanks = static_cast<std::uint8_t>(std::min(entry_bytes, kEntryBytes));
  // One fill blanks them all, the room past a length included.
  std::memset(bytes_.data() + RoomOf(1), ' ', cleared * kEntryBytes);
  // Clear(100, 25) gives entries 1 to 100 a length of 25 and entries 101 to 110 a length of 0.
  std::fill_n(lengths_.begin() + 1, cleared, blanks);
  std::fill(lengths_.begin() + 1 + cleared, lengths_.end(), std::uint8_t{0});
}

void ListTexts::Set(int entry, std::string_view text) {
  lengths_.at(static_cast<std::size_t>(entry)) = 0;
  Append(entry, text);
}

void ListTexts::Append(int entry, std::string_view text) {
  const auto index = static_cast<std::size_t>(entry);
  std::uint8_t& length = lengths_.at(index);
  // An entry of 60 characters takes 2 of 5 more, as its room is 62.
  const std::size_t added = std::min(text.size(), kEntryBytes - length);
  if (added > 0)
    std::memcpy(bytes_.data() + RoomOf(index) + length, text.data(), added);
  length = static_cast<std::uint8_t>(length + added);
}

}  // namespace truv
