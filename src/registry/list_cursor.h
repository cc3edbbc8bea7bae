#pragma once

#include <string>
#include <string_view>

namespace truv {

class Keyboard;

constexpr int kRowsPerPage = 10;
constexpr int kLastPageStart = 90;

// Where a list screen stands: the entries before the page shown, and the
// highlighted row of that page (1 to 10).
struct ListCursor {
  int page_start = 0;
  int row = 1;
  int entry() const { return page_start + row; }
};

// Moves the cursor for PgUp, PgDn, Up or Down; returns whether it moved, so
// that the page needs drawing. Down stops at the last listed entry.
bool MoveListCursor(ListCursor& cursor, std::string_view key, int list_count);

// The entry number right-aligned in three characters.
std::string EntryNumber(int entry);

// The next key, upper-cased.
std::string NextListKey(Keyboard& keyboard);

}  // namespace truv
