/*
 * Runs the valid-player list, where a name is picked, added, renamed or deleted. SelectPlayer puts
 * up the screen and waits in Choose, which passes cursor keys to MoveListCursor and acts on single
 * characters itself. Changes are written to the registry file first and the shared list is then
 * reloaded from it, so the page shows what the file holds. Record numbers belong to the list as
 * last loaded, so each is used before the reload.
 */
#include "registry/player_list.h"

#include <algorithm>
#include <string>

#include "registry/list_cursor.h"
#include "registry/registry.h"
#include "registry/registry_record.h"
#include "registry/registry_state.h"
#include "screen/drawing.h"
#include "ui/console.h"
#include "ui/edit_field.h"
#include "ui/editor_state.h"
#include "ui/text.h"

namespace truv {

namespace {

constexpr int kFirstListRow = 8;
constexpr int kNumberCol = 24;
constexpr int kNameCol = 28;
constexpr Colour kWhite = 15;
constexpr Colour kHighlight = 14;
constexpr Colour kPlain = 9;
constexpr Colour kFieldDone = 11;
// 27 characters wide: drawn from column 27, it leaves columns 28 to 52 for the name.
const std::string kBracketFrame = "(" + std::string(kNameWidth, ' ') + ")";

// Enter comes before Choose, which reads the list and page that Enter puts up. The class keeps
// references to what it is given, which must outlive it.
class PlayerListScreen {
 public:
  PlayerListScreen(const Console& console, Editor& editor, const DosDrive& drive,
                   Registry& registry)
      : console_(console), editor_(editor), drive_(drive), registry_(registry) {}

  void Enter(std::string_view caption) {
    LoadPlayerList(drive_, registry_);
    RestoreScreen(console_.display);
    DrawListFrame(console_.display, 125, 40, 500, 330, kWhite, "Select A Player For New Game", 5,
                  26, "Select Item From List (PG-Up/Down)", 23, 23);
    Text(7, 28, 7, "< Player Name           >");
    Text(22, 20, 13, caption);
    Text(19, 24, kWhite, "(A)");
    Text(20, 24, kWhite, "(E)");
    Text(21, 24, kWhite, "(D)");
    Text(19, 28, kHighlight, "Add New Valid Player");
    Text(20, 28, kHighlight, "Edit Existing Player");
    Text(21, 28, kHighlight, "Delete Existing Player");
    DrawPage();
  }

  // The chosen name, or "" after Esc.
  std::string Choose() {
    for (;;) {
      const std::string key = NextListKey(console_.keyboard);
      if (MoveListCursor(cursor_, key, registry_.ListCount)) {
        DrawPage();
        continue;
      }
      if (key.size() != 1)
        continue;
      switch (key[0]) {
        case kEnter:
          // On a row past the last player this is 25 blanks, which differs from the empty string
          // of Esc.
          return std::string(registry_.ListText[cursor_.entry()].substr(0, kNameWidth));
        case kEsc:
          return {};
        case 'D':
          Delete();
          break;
        case 'E':
          Edit();
          break;
        case 'A':
          Add();
          break;
        default:
          break;
      }
    }
  }

 private:
  void Text(int row, int col, Colour colour, std::string_view text) {
    console_.display.Text(row, col, colour, text);
  }

  int ScreenRow(int row) const { return row + kFirstListRow - 1; }

  void DrawPage() {
    for (int r = 1; r <= kRowsPerPage; ++r) {
      const int entry = cursor_.page_start + r;
      Text(ScreenRow(r), kNumberCol, kWhite, EntryNumber(entry));
      Text(ScreenRow(r), kNameCol, r == cursor_.row ? kHighlight : kPlain,
           registry_.ListText[entry]);
    }
  }

  // Paging can leave the highlight on an unfilled entry, which has no record to change.
  bool HighlightHoldsName() const { return !IsBlank(registry_.ListText[cursor_.entry()]); }

  void Delete() {
    if (!HighlightHoldsName())
      return;
    // The record stays in the file with status Y, so the numbers of the records after it do not
    // shift.
    DeleteValidPlayer(drive_, registry_.ListRecordNo[cursor_.entry()]);
    LoadPlayerList(drive_, registry_);
    // Deleting entry 13 from row 3 of the page starting at 10 leaves 12 entries, and the row
    // becomes 2. The floor of 1 covers a reloaded list that ends before this page.
    if (cursor_.row > 1 && cursor_.entry() > registry_.ListCount) {
      cursor_.row = std::max(1, registry_.ListCount - cursor_.page_start);
    }
    DrawPage();
  }

  // Opens the name field on a row; true when a name was typed and confirmed.
  bool EditOnRow(int row, std::string_view initial) {
    Text(ScreenRow(row), kNameCol - 1, kWhite, kBracketFrame);
    EditField(console_, editor_, ScreenRow(row), kNameCol, kNameWidth, initial, CaseMode::kUpper);
    const std::string& typed = editor_.EditBuffer;
    Text(ScreenRow(row), kNameCol - 1, kFieldDone, " " + typed + " ");
    // Esc or a blank name makes the callers skip their write.
    return !IsBlank(typed) && editor_.EditExit != EditEnd::kEsc;
  }

  void Edit() {
    if (!HighlightHoldsName())
      return;
    const int entry = cursor_.entry();
    if (EditOnRow(cursor_.row, registry_.ListText[entry])) {
      RenameValidPlayer(drive_, registry_.ListRecordNo[entry], editor_.EditBuffer);
    }
    LoadPlayerList(drive_, registry_);
    // Needed after Esc too, since the typed text still stands on the row.
    DrawPage();
  }

  // The row of the first blank entry, paging on from the page shown.
  int FindBlankRow() {
    // From a page past the list the search starts over at the first: with 5 players and page start
    // 20 it goes back to 0 and returns row 6.
    if (registry_.ListCount <= cursor_.page_start)
      cursor_.page_start = 0;
    for (;;) {
      for (int r = 1; r <= kRowsPerPage; ++r) {
        if (IsBlank(registry_.ListText[cursor_.page_start + r]))
          return r;
      }
      if (cursor_.page_start >= kLastPageStart)
        return 0;
      cursor_.page_start += kRowsPerPage;
      DrawPage();
    }
  }

  void Add() {
    if (registry_.ListCount >= kPlayerListLimit)
      return;
    const int row = FindBlankRow();
    if (row == 0)
      return;
    // FindBlankRow can go back to the first page without drawing it.
    DrawPage();
    if (EditOnRow(row, std::string(kNameWidth, ' '))) {
      AddValidPlayer(drive_, editor_.EditBuffer);
    }
    LoadPlayerList(drive_, registry_);
    DrawPage();
  }

  const Console& console_;
  Editor& editor_;
  const DosDrive& drive_;
  Registry& registry_;
  ListCursor cursor_;
};

}  // namespace

void DrawListFrame(Display& display, int left, int top, int right, int bottom, int frame_colour,
                   std::string_view title, int title_row, int title_col, std::string_view foot,
                   int foot_row, int foot_col) {
  display.FilledBox(left, top, right, bottom, 0);
  display.Box(left, top, right, bottom, static_cast<Colour>(frame_colour));
  // This outer outline in colour 0 keeps a dark edge between the frame and the screen around it.
  display.Box(left - 1, top - 1, right + 1, bottom + 1, 0);
  if (title_row != 0)
    display.Text(title_row, title_col, 15, title);
  if (foot_row != 0)
    display.Text(foot_row, foot_col, 15, foot);
}

std::string SelectPlayer(const Console& console, Editor& editor, const DosDrive& drive,
                         Registry& registry, std::string_view caption) {
  PlayerListScreen screen(console, editor, drive, registry);
  screen.Enter(caption);
  const std::string chosen = screen.Choose();
  RestoreScreen(console.display);
  return chosen;
}

}  // namespace truv
