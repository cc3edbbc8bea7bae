/*
 * Runs the player list screen from strings of keys and checks it by what SelectPlayer returns, by
 * the bytes left in the registry file and by the text log. The registry is stored and the keys are
 * queued before the call, and the keys must end with one that leaves the list: Enter returns the
 * highlighted name, Esc an empty string. Table tests build a new rig for each case, so that no log
 * line, key or stored record carries over to the next.
 */
#include "registry/player_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board.h"
#include "registry/list_screen_support.h"
#include "registry/registry.h"

namespace truv {
namespace {

using test::Numbered;
using test::PlayerRec;
using test::RegistryRecord;

const std::string kCaption = "          Enter Player 2's Name";

// Names are returned and drawn at full width, so a bare "P1" would not compare equal. Name("") is
// a row of blanks, which is not the same result as the empty string after Esc.
std::string Name(std::string_view text) {
  std::string name(text);
  name.resize(kNameWidth, ' ');
  return name;
}

// The A record comes first, so player i is record i + 1: in Players(3), P3 is record 4.
std::string Players(int count) {
  std::string file = RegistryRecord("AME");
  for (int i = 1; i <= count; ++i)
    file += PlayerRec(Numbered("P", i));
  return file;
}

class PlayerListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.MakeTruvFolder();
    ApplyPlayerDefaults(rig.run.game);
  }
  std::string Select(std::string_view keys) {
    rig.Keys(keys);
    return SelectPlayer(rig.run.console(), rig.run.editor, rig.drive, rig.run.registry, kCaption);
  }
  // The ten entries stand on text rows 8 to 17, with their numbers in column 24 and the names in
  // column 28.
  test::PageView Page() const { return test::LastPage(rig, 8, 24, 28, kNameWidth); }
  test::TestRig rig;
};

TEST_F(PlayerListTest, TheScreenShowsItsFrameTextsAndTheFirstPage) {
  test::StoreRegistry(rig, Players(2));
  EXPECT_EQ(Select("Esc"), "");
  EXPECT_TRUE(test::WasWritten(rig, 5, 26, 15, "Select A Player For New Game"));
  EXPECT_TRUE(test::WasWritten(rig, 23, 23, 15, "Select Item From List (PG-Up/Down)"));
  EXPECT_TRUE(test::WasWritten(rig, 7, 28, 7, "< Player Name           >"));
  EXPECT_TRUE(test::WasWritten(rig, 22, 20, 13, kCaption));
  EXPECT_TRUE(test::WasWritten(rig, 19, 24, 15, "(A)"));
  EXPECT_TRUE(test::WasWritten(rig, 20, 24, 15, "(E)"));
  EXPECT_TRUE(test::WasWritten(rig, 21, 24, 15, "(D)"));
  EXPECT_TRUE(test::WasWritten(rig, 19, 28, 14, "Add New Valid Player"));
  EXPECT_TRUE(test::WasWritten(rig, 20, 28, 14, "Edit Existing Player"));
  EXPECT_TRUE(test::WasWritten(rig, 21, 28, 14, "Delete Existing Player"));
  EXPECT_TRUE(test::WasWritten(rig, 8, 24, 15, "  1"));
  EXPECT_TRUE(test::WasWritten(rig, 17, 24, 15, " 10"));
  const test::PageView page = Page();
  EXPECT_EQ(page.texts,
            (std::vector<std::string>{Name("P1"), Name("P2"), Name(""), Name(""), Name(""),
                                      Name(""), Name(""), Name(""), Name(""), Name("")}));
  EXPECT_EQ(page.colours, (std::vector<int>{14, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
}

TEST_F(PlayerListTest, DrawListFrameDrawsABlackBoxWithTwoOutlines) {
  // The background colour 4 shows how far the frame reaches. Its corners are (100, 50) and (200,
  // 150): colour 12 lies on them, black one pixel outside, and at two pixels outside the
  // background is still there.
  rig.display.FilledBox(0, 0, 639, 349, 4);
  DrawListFrame(rig.run.display(), 100, 50, 200, 150, 12, "TITLE", 3, 14, "FOOT", 0, 1);
  EXPECT_EQ(rig.display.PixelAt(150, 100), 0);
  EXPECT_EQ(rig.display.PixelAt(100, 50), 12);
  EXPECT_EQ(rig.display.PixelAt(200, 120), 12);
  EXPECT_EQ(rig.display.PixelAt(99, 49), 0);
  EXPECT_EQ(rig.display.PixelAt(201, 151), 0);
  EXPECT_EQ(rig.display.PixelAt(98, 48), 4);
  EXPECT_TRUE(test::WasWritten(rig, 3, 14, 15, "TITLE"));
  EXPECT_EQ(rig.text_log.lines().size(), 1u);  // a foot line on row 0 is not drawn
}

TEST_F(PlayerListTest, ThePageShownOnLeavingIsTheSavedScreen) {
  test::StoreRegistry(rig, Players(3));
  // Page 1 receives colour 2 before page 0 is painted with 6. Colour 2 on page 0 at the end can
  // therefore only have come from page 1.
  rig.display.FilledBox(0, 0, 639, 349, 2);
  rig.display.CopyPage(0, 1);
  rig.display.FilledBox(0, 0, 639, 349, 6);
  Select("Down Enter");
  EXPECT_EQ(rig.display.page(0), rig.display.page(1));
  EXPECT_EQ(rig.display.PixelAt(300, 200), 2);
}

TEST_F(PlayerListTest, KeysMoveTheHighlightAndPageThroughTheList) {
  struct Case {
    std::string keys;
    std::string result;
    int first_number;
    int highlighted_row;
  };
  // With 12 names, page 11 holds P11 and P12. Down stops at the last entry of the page, so a third
  // Down there stays on row 2, and a long run of Downs on page 1 stops at P10 without turning the
  // page. Turning a page puts the highlight back on row 1. Blank pages can be reached too, up to
  // the one that starts at 91, where further PgDn keys change nothing.
  const std::vector<Case> cases = {
      {"Enter", Name("P1"), 1, 1},
      {"Down Down Up Enter", Name("P2"), 1, 2},
      {"Up Enter", Name("P1"), 1, 1},
      {"Down Down Down Down Down Down Down Down Down Down Down Enter", Name("P10"), 1, 10},
      {"PgDn Enter", Name("P11"), 11, 1},
      {"Down PgDn Enter", Name("P11"), 11, 1},
      {"PgDn Down Down Down Enter", Name("P12"), 11, 2},
      {"PgDn PgDn Enter", Name(""), 21, 1},
      {"PgDn PgDn Down Enter", Name(""), 21, 1},
      {"PgUp Enter", Name("P1"), 1, 1},
      {"PgDn Down PgUp Enter", Name("P1"), 1, 1},
      {"PgDn PgDn PgDn PgDn PgDn PgDn PgDn PgDn PgDn Enter", Name(""), 91, 1},
      {"PgDn PgDn PgDn PgDn PgDn PgDn PgDn PgDn PgDn PgDn PgDn Enter", Name(""), 91, 1},
      {"X 1 Tab Left Right Home Space Down Enter", Name("P2"), 1, 2},
      {"Down Esc", "", 1, 2},
  };
  for (const Case& c : cases) {
    test::TestRig fresh;
    fresh.MakeTruvFolder();
    test::StoreRegistry(fresh, Players(12));
    fresh.Keys(c.keys);
    EXPECT_EQ(SelectPlayer(fresh.run.console(), fresh.run.editor, fresh.drive, fresh.run.registry,
                           kCaption),
              c.result)
        << c.keys;
    const test::PageView page = test::LastPage(fresh, 8, 24, 28, 25);
    EXPECT_EQ(page.first_number, c.first_number) << c.keys;
    EXPECT_EQ(page.highlighted_row, c.highlighted_row) << c.keys;
  }
}

// Enter on a blank row still counts as a choice and returns a blank name at full width, so a
// caller can tell it from Esc. Down has no entry to move to.
TEST_F(PlayerListTest, EnterOnAnEmptyListReturnsBlanks) {
  test::StoreRegistry(rig, RegistryRecord("AME"));
  EXPECT_EQ(Select("Down Enter"), Name(""));
}

TEST_F(PlayerListTest, DeletingMarksTheRecordAndKeepsTheHighlightOnTheList) {
  struct Case {
    int players;
    std::string keys;
    int deleted_record;  // counting the A record first
    int first_number;
    int highlighted_row;
    std::string result;
  };
  // Later entries move up a row. Deleting P2 of five leaves the highlight on row 2, now P3;
  // deleting the last entry moves it up one, from P13 to P12 on page 11. When the page becomes
  // empty, as with P11 of eleven, the page stays and row 1 is highlighted.
  const std::vector<Case> cases = {
      {3, "Down Down D Enter", 4, 1, 2, Name("P2")},
      {5, "Down D Enter", 3, 1, 2, Name("P3")},
      {1, "D Enter", 2, 1, 1, Name("")},
      {13, "PgDn Down Down D Enter", 14, 11, 2, Name("P12")},
      {11, "PgDn D Enter", 12, 11, 1, Name("")},
  };
  for (const Case& c : cases) {
    test::TestRig fresh;
    fresh.MakeTruvFolder();
    const std::string before = Players(c.players);
    test::StoreRegistry(fresh, before);
    fresh.Keys(c.keys);
    EXPECT_EQ(SelectPlayer(fresh.run.console(), fresh.run.editor, fresh.drive, fresh.run.registry,
                           kCaption),
              c.result)
        << c.keys;
    std::string expected = before;
    // The status is the second byte of an 80-byte record, so deleting record 4 changes byte 80 * 3
    // + 1 = 241 and nothing else.
    expected[static_cast<std::size_t>(80 * (c.deleted_record - 1) + 1)] = 'Y';
    EXPECT_EQ(test::StoredRegistry(fresh), expected) << c.keys;
    const test::PageView page = test::LastPage(fresh, 8, 24, 28, 25);
    EXPECT_EQ(page.first_number, c.first_number) << c.keys;
    EXPECT_EQ(page.highlighted_row, c.highlighted_row) << c.keys;
  }
}

TEST_F(PlayerListTest, EditAndDeleteOnABlankRowDoNothing) {
  const std::string before = Players(2);
  test::StoreRegistry(rig, before);
  // PgDn leads to a page without entries. Had E opened a field there, the typed letters would have
  // gone into it and the Enter would have closed it instead of leaving the list.
  EXPECT_EQ(Select("PgDn E D \"xyz\" Enter"), Name(""));
  EXPECT_EQ(test::StoredRegistry(rig), before);
  // The input field is drawn from column 27, so no write in that column means that no field was
  // opened.
  for (const test::LoggedText& t : test::Logged(rig))
    EXPECT_NE(t.col, 27) << t.text;
}

TEST_F(PlayerListTest, EditingRenamesTheRecordInCapitals) {
  test::StoreRegistry(rig, Players(3));
  // The first Enter closes the field, the second chooses the renamed entry. Typing replaces the
  // old name from its first character, so "zed" covers "P2" completely.
  EXPECT_EQ(Select("Down E \"zed\" Enter Enter"), Name("ZED"));
  EXPECT_EQ(test::StoredRegistry(rig),
            RegistryRecord("AME") + PlayerRec("P1") + PlayerRec("ZED") + PlayerRec("P3"));
  // The brackets stand in columns 27 and 53 around 25 blanks. The text in colour 11 starts in the
  // same column with a blank on either side, so it covers both of them.
  EXPECT_TRUE(test::WasWritten(rig, 9, 27, 15, "(" + std::string(25, ' ') + ")"));
  EXPECT_TRUE(test::WasWritten(rig, 9, 27, 11, " " + Name("ZED") + " "));
  EXPECT_EQ(Page().highlighted_row, 2);
}

TEST_F(PlayerListTest, EditingThatIsAbandonedOrBlankChangesNothing) {
  // The first key string leaves the field with Esc and the list with another. The second deletes
  // both characters of "P1", and Enter on the blank name must neither store it nor mark the record
  // as deleted.
  for (const char* keys : {"E \"zed\" Esc Esc", "E Del Del Enter Esc"}) {
    test::TestRig fresh;
    fresh.MakeTruvFolder();
    const std::string before = Players(1);
    test::StoreRegistry(fresh, before);
    fresh.Keys(keys);
    EXPECT_EQ(SelectPlayer(fresh.run.console(), fresh.run.editor, fresh.drive, fresh.run.registry,
                           kCaption),
              "")
        << keys;
    EXPECT_EQ(test::StoredRegistry(fresh), before) << keys;
    EXPECT_EQ(test::LastPage(fresh, 8, 24, 28, 25).texts[0], Name("P1")) << keys;
  }
}

TEST_F(PlayerListTest, AddingOpensTheFieldOnTheFirstBlankRowAndAppends) {
  struct Case {
    int players;
    std::string keys_before_add;
    int field_row;  // text row of the field
    int first_number;
    int highlighted_row;
  };
  // The field opens at row 8 + players % 10, on the page that starts at players / 10 * 10 + 1,
  // whichever page was shown before. With 15 players that is row 13 on page 11; with 20 it is row
  // 8 on page 21. The highlight keeps its row number through the jump, as after "Down Down", and
  // does not follow the new entry.
  const std::vector<Case> cases = {
      {0, "", 8, 1, 1},      {0, "PgDn PgDn", 8, 1, 1},    {2, "Down", 10, 1, 2},
      {15, "", 13, 11, 1},   {15, "Down Down", 13, 11, 3}, {15, "PgDn PgDn", 13, 11, 1},
      {5, "PgDn", 13, 1, 1}, {20, "", 8, 21, 1},
  };
  for (const Case& c : cases) {
    test::TestRig fresh;
    fresh.MakeTruvFolder();
    const std::string before = Players(c.players);
    test::StoreRegistry(fresh, before);
    fresh.Keys(c.keys_before_add + " A \"new one\" Enter Esc");
    EXPECT_EQ(SelectPlayer(fresh.run.console(), fresh.run.editor, fresh.drive, fresh.run.registry,
                           kCaption),
              "")
        << c.keys_before_add;
    EXPECT_EQ(test::StoredRegistry(fresh), before + PlayerRec("NEW ONE")) << c.players;
    EXPECT_TRUE(test::WasWritten(fresh, c.field_row, 27, 15, "(" + std::string(25, ' ') + ")"))
        << c.players << " " << c.keys_before_add;
    const test::PageView page = test::LastPage(fresh, 8, 24, 28, 25);
    EXPECT_EQ(page.first_number, c.first_number) << c.players << " " << c.keys_before_add;
    EXPECT_EQ(page.highlighted_row, c.highlighted_row) << c.players << " " << c.keys_before_add;
    // The field's row counted from row 8 is the index of the new entry on the page: row 13 gives
    // texts[5].
    EXPECT_EQ(page.texts[static_cast<std::size_t>(c.field_row - 8)], Name("NEW ONE"))
        << c.players << " " << c.keys_before_add;
  }
}

TEST_F(PlayerListTest, AddingANameAlreadyListedListsItTwice) {
  test::StoreRegistry(rig, Players(1));
  // The typed name is put into capitals and appended without a search for an equal one. Down then
  // reaches the second P1, which is a record of its own.
  EXPECT_EQ(Select("A \"p1\" Enter Down Enter"), Name("P1"));
  EXPECT_EQ(test::StoredRegistry(rig), Players(1) + PlayerRec("P1"));
}

TEST_F(PlayerListTest, AddingThatIsAbandonedOrBlankWritesNothing) {
  // A name made of blanks counts as no name, the same as a field left untouched.
  for (const char* keys : {"A \"new\" Esc Esc", "A Enter Esc", "A Space Space Enter Esc"}) {
    test::TestRig fresh;
    fresh.MakeTruvFolder();
    const std::string before = Players(3);
    test::StoreRegistry(fresh, before);
    fresh.Keys(keys);
    EXPECT_EQ(SelectPlayer(fresh.run.console(), fresh.run.editor, fresh.drive, fresh.run.registry,
                           kCaption),
              "")
        << keys;
    EXPECT_EQ(test::StoredRegistry(fresh), before) << keys;
  }
}

TEST_F(PlayerListTest, AFullListTakesNoMorePlayers) {
  const std::string before = Players(100);
  test::StoreRegistry(rig, before);
  // All 100 places are taken, so A opens no field. That is why a single Esc is enough to leave the
  // list; with a field open it would have closed just the field.
  EXPECT_EQ(Select("A \"xyz\" Esc"), "");
  EXPECT_EQ(test::StoredRegistry(rig), before);
  for (const test::LoggedText& t : test::Logged(rig))
    EXPECT_NE(t.col, 27) << t.text;
}

TEST_F(PlayerListTest, ChangesAreReadBackFromTheFile) {
  // The rename goes to the record of the entry, after an earlier delete moved the entries up.
  test::StoreRegistry(rig, Players(3));
  // After D, the first row shows P2, which is still record 3 in the file. Using the row to find
  // the record would rename the deleted P1. The "x" replaces the first character of "P2", which
  // gives "X2".
  EXPECT_EQ(Select("D E \"x\" Enter Enter"), Name("X2"));
  EXPECT_EQ(test::StoredRegistry(rig),
            RegistryRecord("AME") + RegistryRecord("RYP1") + PlayerRec("X2") + PlayerRec("P3"));
}

}  // namespace
}  // namespace truv
