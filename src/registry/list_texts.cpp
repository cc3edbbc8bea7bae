#include "registry/list_texts.h"

#include <algorithm>
#include <cstring>

namespace truv {

void ListTexts::Clear(int limit, std::size_t entry_bytes) {
  const std::size_t blanks = std::min(entry_bytes, kEntryBytes);
  for (int i = 1; i <= kListSize; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const std::size_t length = i <= limit ? blanks : 0;
    std::memset(bytes_[index].data(), ' ', length);
    lengths_[index] = static_cast<std::uint8_t>(length);
  }
}

void ListTexts::Set(int entry, std::string_view text) {
  lengths_.at(static_cast<std::size_t>(entry)) = 0;
  Append(entry, text);
}

void ListTexts::Append(int entry, std::string_view text) {
  const auto index = static_cast<std::size_t>(entry);
  std::uint8_t& length = lengths_.at(index);
  const std::size_t added = std::min(text.size(), kEntryBytes - length);
  if (added > 0)
    std::memcpy(bytes_[index].data() + length, text.data(), added);
  length = static_cast<std::uint8_t>(length + added);
}

}  // namespace truv
