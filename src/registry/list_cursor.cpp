/*
 * Turns keys into cursor moves for the list screens and formats their entry numbers. Pages start
 * at 0, 10 and so on up to 90, so the cursor's entry stays within 1 to 100.
 */
#include "registry/list_cursor.h"

#include "platform/keyboard.h"
#include "ui/prompt.h"
#include "ui/text.h"

namespace truv {

bool MoveListCursor(ListCursor& cursor, std::string_view key, int list_count) {
  if (key.size() != 2 || key[0] != '\0')
    return false;
  switch (key[1]) {
    case scan::kPgUp:
      if (cursor.page_start <= 0)
        return false;
      cursor.page_start -= kRowsPerPage;
      cursor.row = 1;
      return true;
    case scan::kPgDn:
      // The list count is not asked here, so paging can show blank pages past the last entry.
      if (cursor.page_start >= kLastPageStart)
        return false;
      cursor.page_start += kRowsPerPage;
      cursor.row = 1;
      return true;
    case scan::kUp:
      if (cursor.row <= 1)
        return false;
      --cursor.row;
      return true;
    case scan::kDown:
      // With 13 entries, page start 10 and row 3 give entry 13, and Down is refused.
      if (cursor.row >= kRowsPerPage || cursor.entry() >= list_count)
        return false;
      ++cursor.row;
      return true;
    default:
      return false;
  }
}

std::string EntryNumber(int entry) {
  const std::string digits = std::to_string(entry);
  // The size test keeps the unsigned subtraction from wrapping for numbers of four digits or more.
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, ' ') + digits;
}

std::string NextListKey(Keyboard& keyboard) {
  return UpperCase(WaitForKey(keyboard));
}

}  // namespace truv
