/*
 * Runs the board selection screen from typed keys to the line it returns, on a test rig with a
 * made-up registry. Boards builds the records, SelectBoard reads them and takes the queued keys,
 * and the tests then look at its result, the texts written and the last page listed. Keys and
 * registry have to be in place before SelectBoard is called, since it returns only when the choice
 * is made.
 */
#include "registry/board_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registry/list_screen_support.h"

namespace truv {
namespace {

using test::RegistryRecord;

// The stored record of board n and the line the list shows for it.
std::string BoardRec(char kind, int n) {
  std::string name = "BBS" + std::to_string(n);
  name.resize(8, ' ');
  // Fields have fixed widths, padded with spaces: eight for the name, ten for the format, eight
  // for each packer. The description comes last and is left unpadded here.
  return RegistryRecord(std::string(1, kind) + "N" + name + "QWK       " + "C" +
                        std::to_string(n % 10) + " " + "PKZIP   " + "PKUNZIP " + "BOARD NUMBER " +
                        std::to_string(n));
}

std::string BoardLine(int n) {
  std::string name = "BBS" + std::to_string(n);
  name.resize(8, ' ');
  // Stored in capitals, but shown with only the first letter large.
  std::string description = "Board number " + std::to_string(n);
  description.resize(20, ' ');
  return name + " QWK        C" + std::to_string(n % 10) + "  PKZIP    PKUNZIP  " + description;
}

std::string Boards(int count) {
  // These two records are not boards and must not show up in the list.
  std::string file = RegistryRecord("AME") + RegistryRecord("RNPLAYER");
  // Every third board is of kind T, the others E.
  for (int i = 1; i <= count; ++i)
    file += BoardRec(i % 3 == 0 ? 'T' : 'E', i);
  return file;
}

const std::string kBlankLine(kBoardLineBytes, ' ');

class BoardListTest : public ::testing::Test {
 protected:
  void SetUp() override { rig.MakeTruvFolder(); }
  std::string Select(std::string_view keys) {
    rig.Keys(keys);
    return SelectBoard(rig.run.console(), rig.run.platform.drive, rig.run.registry);
  }
  test::PageView Page() const { return test::LastPage(rig, 7, 7, 11, kBoardLineBytes); }
  test::TestRig rig;
};

TEST_F(BoardListTest, TheScreenShowsItsFrameTextsAndTheBoardLines) {
  test::StoreRegistry(rig, Boards(4));
  EXPECT_EQ(Select("Enter"), BoardLine(1));
  EXPECT_TRUE(test::WasWritten(rig, 4, 20, 15, "Select Local or National(Inter) BBS names"));
  EXPECT_TRUE(test::WasWritten(rig, 18, 30, 15, "Select item from list"));
  EXPECT_TRUE(test::WasWritten(rig, 6, 11, 7,
                               "<Name  > <Format  > <C> <Packer> <UnPack> <Description       >"));
  EXPECT_TRUE(test::WasWritten(rig, 7, 7, 15, "  1"));
  EXPECT_TRUE(test::WasWritten(rig, 16, 7, 15, " 10"));
  EXPECT_EQ(rig.display.PixelAt(45, 30), 0);  // the list box is gone again
  const test::PageView page = Page();
  EXPECT_EQ(page.texts, (std::vector<std::string>{BoardLine(1), BoardLine(2), BoardLine(3),
                                                  BoardLine(4), kBlankLine, kBlankLine, kBlankLine,
                                                  kBlankLine, kBlankLine, kBlankLine}));
}

TEST_F(BoardListTest, BoardsAreColouredByKindAndTheHighlightIsYellow) {
  test::StoreRegistry(rig, Boards(4));
  Select("Down Down Esc");
  // Boards 1, 2 and 4 are E boards, board 3 a T board.
  EXPECT_EQ(Page().colours, (std::vector<int>{13, 13, 14, 13, 5, 5, 5, 5, 5, 5}));
  // In the run above the highlight hid row 3, so a second run leaves it on row 2: board 3 then
  // shows the T colour 5 instead of the 13 of E boards.
  test::TestRig other;
  other.MakeTruvFolder();
  test::StoreRegistry(other, Boards(4));
  other.Keys("Down Esc");
  SelectBoard(other.run.console(), other.run.platform.drive, other.run.registry);
  EXPECT_EQ(test::LastPage(other, 7, 7, 11, kBoardLineBytes).colours,
            (std::vector<int>{13, 14, 5, 13, 5, 5, 5, 5, 5, 5}));
}

TEST_F(BoardListTest, KeysMoveTheHighlightAndPageThroughTheList) {
  struct Case {
    int boards;
    std::string keys;
    std::string result;
    int first_number;
    int highlighted_row;
  };
  // Down stops at the last board, but PgDn goes on to empty pages, where Enter gives a blank line,
  // unlike the empty string of Esc. Pages start at 1, 11 and so on up to 91, so the tenth PgDn
  // does nothing. With three boards, four Downs stop on row 3.
  const std::vector<Case> cases = {
      {3, "Down Down Down Down Enter", BoardLine(3), 1, 3},
      {3, "PgDn Enter", kBlankLine, 11, 1},
      {3, "PgDn Down Enter", kBlankLine, 11, 1},
      {3, "PgDn PgUp Enter", BoardLine(1), 1, 1},
      {3, "Down Up Up Enter", BoardLine(1), 1, 1},
      {14, "PgDn Down Enter", BoardLine(12), 11, 2},
      {14, "PgDn Down Down Down Down Down Enter", BoardLine(14), 11, 4},
      {14, "Down PgUp Enter", BoardLine(2), 1, 2},
      {14, "PgDn PgDn PgDn PgDn PgDn PgDn PgDn PgDn PgDn PgDn Enter", kBlankLine, 91, 1},
      {14, "A E D X 1 Space Tab Home Down Enter", BoardLine(2), 1, 2},
      {0, "Down Enter", kBlankLine, 1, 1},
      {14, "Down Esc", "", 1, 2},
  };
  for (const Case& c : cases) {
    test::TestRig fresh;
    fresh.MakeTruvFolder();
    test::StoreRegistry(fresh, Boards(c.boards));
    fresh.Keys(c.keys);
    EXPECT_EQ(SelectBoard(fresh.run.console(), fresh.run.platform.drive, fresh.run.registry),
              c.result)
        << c.boards << ": " << c.keys;
    const test::PageView page = test::LastPage(fresh, 7, 7, 11, kBoardLineBytes);
    EXPECT_EQ(page.first_number, c.first_number) << c.boards << ": " << c.keys;
    EXPECT_EQ(page.highlighted_row, c.highlighted_row) << c.boards << ": " << c.keys;
  }
}

TEST_F(BoardListTest, TheListNeverChangesTheRegistry) {
  const std::string before = Boards(5);
  test::StoreRegistry(rig, before);
  // A, E and D are pressed too, and must leave the stored bytes as they were.
  Select("A E D Down Enter");
  EXPECT_EQ(test::StoredRegistry(rig), before);
}

TEST_F(BoardListTest, ThePageShownOnLeavingIsTheSavedScreen) {
  test::StoreRegistry(rig, Boards(2));
  rig.display.FilledBox(0, 0, 639, 349, 2);
  rig.display.CopyPage(0, 1);
  // Page 0 now differs from the copy on page 1, so the two can match at the end only if leaving
  // the list brings that copy back.
  rig.display.FilledBox(0, 0, 639, 349, 6);
  Select("Esc");
  EXPECT_EQ(rig.display.page(0), rig.display.page(1));
}

}  // namespace
}  // namespace truv
