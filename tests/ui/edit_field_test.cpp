/*
 * Feeds key scripts to EditField on a TestRig and checks what it leaves behind: the text in
 * EditBuffer, the way out in EditExit and the lines written to the text log. A log line reads "ROW
 * COL COLOUR TEXT", so the drawing can be compared as plain strings. The first test is a table
 * that gives each case its own rig; the others cover two calls in a row, the exact redraw order
 * and a close request. Keys are queued before the call, because EditField returns only once the
 * field has been left.
 */
#include "ui/edit_field.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "game/board_fixture.h"
#include "support/test_rig.h"
#include "ui/text.h"

namespace truv {
namespace {

// Expected as the cursor's character where the cell under it is blank; over a letter the cursor
// shows the letter itself.
const std::string kBlock = "\xdb";

// In keys, quoted text is typed character by character and bare words name single keys, as in
// "abc" Enter. The buffer is given at full width, so its trailing blanks take part in the
// comparison.
struct EditCase {
  const char* name;
  std::string initial;
  int width;
  CaseMode case_mode;
  const char* keys;
  std::string buffer;
  EditEnd exit;
  // The last cursor drawn before the field was left: "COL COLOUR CHARACTER".
  std::string cursor;
};

// The width must not be negative: the cast would turn it into a huge size.
std::string Padded(std::string_view text, int width) {
  return PadRight(text, static_cast<std::size_t>(width));
}

TEST(EditField, EditsTheBufferAsTheKeysSay) {
  // 29 signs; with the seven characters of "0189 Az" after them the cursor ends in column 20 + 36
  // = 56.
  const std::string signs = "!#~$%^&*()-=_+[]{};'@,./<>?|\\";
  // The field starts in column 20, so "abc" leaves the cursor in column 23. In XYZ, End stops on
  // the last cell, a gives XYA without moving on and b gives XYB, still in column 22. In ABCD, Ins
  // x shifts the letters right, D drops out and the cursor stands on A in column 21. Colour 12 is
  // the insert cursor over a character; overwrite mode and blank cells show 14.
  const EditCase cases[] = {
      {"an empty field is blanks with the block at its start", "", 25, CaseMode::kUpper, "Enter",
       Padded("", 25), EditEnd::kEnter, "20 14 " + kBlock},
      {"a letter under the cursor shows in yellow", Padded("BOB", 25), 25, CaseMode::kUpper,
       "Enter", Padded("BOB", 25), EditEnd::kEnter, "20 14 B"},
      {"the upper-case mode types capitals", "", 25, CaseMode::kUpper, "\"abc\" Enter",
       Padded("ABC", 25), EditEnd::kEnter, "23 14 " + kBlock},
      {"the as-typed mode types as typed", "", 25, CaseMode::kAsTyped, "\"abc\" Enter",
       Padded("abc", 25), EditEnd::kEnter, "23 14 " + kBlock},
      {"colon, double quote, backquote, Tab and high characters are ignored", "", 10,
       CaseMode::kAsTyped, ": \" ` Tab \xe9 \x01 Enter", Padded("", 10), EditEnd::kEnter,
       "20 14 " + kBlock},
      {"every accepted sign, the digits and the blank", "", 40, CaseMode::kAsTyped,
       "\"!#~$%^&*()-=_+[]{};'@,./<>?|\\\" \"0189 Az\" Enter", Padded(signs + "0189 Az", 40),
       EditEnd::kEnter, "56 14 " + kBlock},
      {"overwriting the last cell keeps the cursor there", "XYZ", 3, CaseMode::kUpper,
       "End a b Enter", "XYB", EditEnd::kEnter, "22 14 B"},
      {"inserting into a full field pushes the last character out", "ABCD", 4, CaseMode::kUpper,
       "Ins x Enter", "XABC", EditEnd::kEnter, "21 12 A"},
      {"insert mode at the last cell replaces it", "ABC", 3, CaseMode::kUpper, "End Ins x Enter",
       "ABX", EditEnd::kEnter, "22 12 X"},
      {"the insert cursor over a blank is still the yellow block", Padded("AB", 5), 5,
       CaseMode::kUpper, "End Ins Enter", Padded("AB", 5), EditEnd::kEnter, "22 14 " + kBlock},
      {"Ins twice is overwrite again", "ABCD", 4, CaseMode::kUpper, "Ins Ins x Enter", "XBCD",
       EditEnd::kEnter, "21 14 B"},
      {"End goes one past a four-letter name", Padded("ANNA", 25), 25, CaseMode::kUpper,
       "End Enter", Padded("ANNA", 25), EditEnd::kEnter, "24 14 " + kBlock},
      {"End on an all-blank field does not move", "", 25, CaseMode::kUpper, "Right Right End Enter",
       Padded("", 25), EditEnd::kEnter, "22 14 " + kBlock},
      {"End on a full field goes to the last cell", std::string(25, 'X'), 25, CaseMode::kUpper,
       "End Enter", std::string(25, 'X'), EditEnd::kEnter, "44 14 X"},
      {"Backspace removes the character before the cursor", Padded("ABCD", 25), 25,
       CaseMode::kUpper, "Right Right Bksp Enter", Padded("ACD", 25), EditEnd::kEnter, "21 14 C"},
      {"Del removes the character under the cursor", Padded("ABCD", 25), 25, CaseMode::kUpper,
       "Right Del Enter", Padded("ACD", 25), EditEnd::kEnter, "21 14 C"},
      {"Del in the last cell leaves a blank", "ABC", 3, CaseMode::kUpper, "End Del Enter", "AB ",
       EditEnd::kEnter, "22 14 " + kBlock},
      {"Backspace in the first cell does nothing", Padded("ABCD", 25), 25, CaseMode::kUpper,
       "Bksp Enter", Padded("ABCD", 25), EditEnd::kEnter, "20 14 A"},
      {"the cursor stays inside the field", "", 3, CaseMode::kUpper,
       "Left Right Right Right Right 9 Enter", "  9", EditEnd::kEnter, "22 14 9"},
      {"Home goes back to the first cell", Padded("ABCD", 25), 25, CaseMode::kUpper,
       "End Home Enter", Padded("ABCD", 25), EditEnd::kEnter, "20 14 A"},
      {"Up, Down, PgUp, PgDn and function keys do nothing", Padded("ABCD", 25), 25,
       CaseMode::kUpper, "Right Up Down PgUp PgDn F1 F10 Enter", Padded("ABCD", 25),
       EditEnd::kEnter, "21 14 B"},
      {"Esc keeps the typed text and says so", "", 25, CaseMode::kAsTyped, "\"hi\" Esc",
       Padded("hi", 25), EditEnd::kEsc, "22 14 " + kBlock},
      {"an initial text shorter than the field is padded", "AB", 5, CaseMode::kUpper, "Enter",
       "AB   ", EditEnd::kEnter, "20 14 A"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The checks on the first and last log lines need a log that holds this case alone.
    test::TestRig rig;
    // The opposite, so that an editor that does not set it is caught.
    rig.run.editor.EditExit = c.exit == EditEnd::kEsc ? EditEnd::kEnter : EditEnd::kEsc;
    rig.Keys(c.keys);

    EditField(rig.run.console(), rig.run.editor, 23, 20, c.width, c.initial, c.case_mode);

    EXPECT_EQ(rig.run.editor.EditBuffer, c.buffer);
    EXPECT_EQ(rig.run.editor.EditExit, c.exit);
    // Keys left over would mean that the field was left before the script's last key.
    EXPECT_EQ(rig.keyboard.keys_left(), 0u);
    const std::vector<std::string>& lines = rig.text_log.lines();
    // The field, its cursor and the field again are the shortest possible log. On a shorter one
    // the index size() - 2 could wrap round, so the test stops here.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "23 20 11 " + Padded(c.initial, c.width)) << "the field first";
    EXPECT_EQ(lines[lines.size() - 2], "23 " + c.cursor);
    EXPECT_EQ(lines.back(), "23 20 11 " + c.buffer) << "the field is left without a cursor";
  }
}

// The first call takes "Ins Enter" from the shared script and ends in insert mode, the second
// takes "x Enter". Had insert mode carried over, the result would be XABC instead of XBCD.
TEST(EditField, StartsEveryCallInOverwriteMode) {
  test::TestRig rig;
  rig.Keys("Ins Enter x Enter");
  EditField(rig.run.console(), rig.run.editor, 10, 8, 4, "ABCD", CaseMode::kUpper);
  EditField(rig.run.console(), rig.run.editor, 10, 8, 4, "ABCD", CaseMode::kUpper);
  EXPECT_EQ(rig.run.editor.EditBuffer, "XBCD");
}

TEST(EditField, RedrawsOnlyTheFieldAndTheCursorCell) {
  test::TestRig rig;
  rig.Keys("a Right Enter");
  EditField(rig.run.console(), rig.run.editor, 5, 8, 3, "", CaseMode::kUpper);
  // A key is answered by the whole field in colour 11 and then the cursor cell in 14, in that
  // order, since the field text would otherwise cover the cursor.
  const std::vector<std::string> expected = {
      "5 8 11    ", "5 8 14 " + kBlock,   // start
      "5 8 11 A  ", "5 9 14 " + kBlock,   // typed A
      "5 8 11 A  ", "5 10 14 " + kBlock,  // Right
      "5 8 11 A  ",                       // Enter
  };
  EXPECT_EQ(rig.text_log.lines(), expected);
}

// A closed window, or SIGTERM, is Esc at the field: it is left as it stands.
TEST(EditField, ACloseRequestLeavesTheFieldAsEscDoes) {
  test::TestRig rig;
  // The flag is raised before the call, so the queued x never reaches the buffer and BOB stays as
  // it was.
  volatile std::sig_atomic_t close_flag = 1;
  rig.keyboard.CloseWhenRaised(&close_flag);
  rig.Keys("\"x\" Enter");
  EditField(rig.run.console(), rig.run.editor, 23, 20, 25, "BOB", CaseMode::kUpper);
  EXPECT_EQ(rig.run.editor.EditBuffer, Padded("BOB", 25));
  EXPECT_EQ(rig.run.editor.EditExit, EditEnd::kEsc);
}

}  // namespace
}  // namespace truv
