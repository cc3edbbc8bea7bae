#include "registry/board_list.h"

#include <string>

#include "app/run.h"
#include "registry/list_cursor.h"
#include "registry/player_list.h"
#include "registry/registry.h"
#include "screen/drawing.h"

namespace truv {

namespace {

constexpr int kFirstListRow = 7;
constexpr int kNumberCol = 7;
constexpr int kLineCol = 11;
constexpr Colour kWhite = 15;
constexpr Colour kHighlight = 14;
constexpr Colour kEBoard = 13;
constexpr Colour kOtherBoard = 5;

void DrawBoardPage(Run& run, const ListCursor& cursor) {
  const Registry& registry = run.registry;
  for (int r = 1; r <= kRowsPerPage; ++r) {
    const int entry = cursor.page_start + r;
    const int screen_row = r + kFirstListRow - 1;
    Colour colour = registry.ListKind[entry] == 'E' ? kEBoard : kOtherBoard;
    if (r == cursor.row)
      colour = kHighlight;
    run.display().Text(screen_row, kNumberCol, kWhite, EntryNumber(entry));
    run.display().Text(screen_row, kLineCol, colour, registry.ListText[entry]);
  }
}

// The chosen board line, or "" after Esc.
std::string ChooseBoard(Run& run) {
  ListCursor cursor;
  DrawBoardPage(run, cursor);
  for (;;) {
    const std::string key = NextListKey(run);
    if (MoveListCursor(cursor, key, run.registry.ListCount)) {
      DrawBoardPage(run, cursor);
    } else if (key.size() == 1 && key[0] == kEnter) {
      return run.registry.ListText[cursor.entry()];
    } else if (key.size() == 1 && key[0] == kEsc) {
      return {};
    }
  }
}

}  // namespace

std::string SelectBoard(Run& run) {
  LoadBoardList(run.platform.drive, run.registry);
  RestoreScreen(run);
  DrawListFrame(run, 45, 30, 585, 260, kWhite, "Select Local or National(Inter) BBS names", 4, 20,
                "Select item from list", 18, 30);
  run.display().Text(6, 11, 7, "<Name  > <Format  > <C> <Packer> <UnPack> <Description       >");
  const std::string chosen = ChooseBoard(run);
  RestoreScreen(run);
  return chosen;
}

}  // namespace truv
