/*
 * Shows the bulletin-board list and hands back the line picked from it. SelectBoard fills the
 * registry's shared selection list before anything is drawn, and ChooseBoard then loops over keys,
 * redrawing the page after each cursor move until Enter or Esc. Loading replaces whatever list the
 * registry held before.
 */
#include "registry/board_list.h"

#include <string>

#include "registry/list_cursor.h"
#include "registry/player_list.h"
#include "registry/registry.h"
#include "registry/registry_state.h"
#include "screen/drawing.h"
#include "ui/console.h"

namespace truv {

namespace {

constexpr int kFirstListRow = 7;
constexpr int kNumberCol = 7;
constexpr int kLineCol = 11;
constexpr Colour kWhite = 15;
constexpr Colour kHighlight = 14;
constexpr Colour kEBoard = 13;
constexpr Colour kOtherBoard = 5;

void DrawBoardPage(Display& display, const Registry& registry, const ListCursor& cursor) {
  for (int r = 1; r <= kRowsPerPage; ++r) {
    const int entry = cursor.page_start + r;
    // Row 1 of the page lands on screen row 7 and row 10 on screen row 16.
    const int screen_row = r + kFirstListRow - 1;
    Colour colour = registry.ListKind[entry] == 'E' ? kEBoard : kOtherBoard;
    if (r == cursor.row)
      colour = kHighlight;
    display.Text(screen_row, kNumberCol, kWhite, EntryNumber(entry));
    display.Text(screen_row, kLineCol, colour, registry.ListText[entry]);
  }
}

// The chosen board line, or "" after Esc.
std::string ChooseBoard(const Console& console, const Registry& registry) {
  ListCursor cursor;
  DrawBoardPage(console.display, registry, cursor);
  for (;;) {
    const std::string key = NextListKey(console.keyboard);
    if (MoveListCursor(cursor, key, registry.ListCount)) {
      DrawBoardPage(console.display, registry, cursor);
    } else if (key.size() == 1 && key[0] == kEnter) {
      // Copied out, since ListText gives a view into storage that the next list load overwrites.
      // On a row past the last entry this is 62 blanks, not the empty string of Esc.
      return std::string(registry.ListText[cursor.entry()]);
    } else if (key.size() == 1 && key[0] == kEsc) {
      return {};
    }
  }
}

}  // namespace

std::string SelectBoard(const Console& console, const DosDrive& drive, Registry& registry) {
  LoadBoardList(drive, registry);
  RestoreScreen(console.display);
  DrawListFrame(console.display, 45, 30, 585, 260, kWhite,
                "Select Local or National(Inter) BBS names", 4, 20, "Select item from list", 18,
                30);
  console.display.Text(6, 11, 7, "<Name  > <Format  > <C> <Packer> <UnPack> <Description       >");
  const std::string chosen = ChooseBoard(console, registry);
  RestoreScreen(console.display);
  return chosen;
}

}  // namespace truv
