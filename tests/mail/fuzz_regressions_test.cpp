// Inputs the fuzzers found, each kept as a test of the behaviour that mends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/start_up.h"
#include "mail/game_text.h"
#include "mail/mail_fixture.h"

namespace truv::test {
namespace {

std::string EmptyCells(int count) {
  std::string cells;
  for (int i = 0; i < count; ++i)
    cells += ":0";
  return cells;
}

// After a win the move counter goes out as it came, however long another
// machine made it; the text must still fit its field with its board and STOP.
TEST(MailFuzzRegressionTest, AResultWithAVeryLongMoveCounterKeepsItsEnd) {
  OutgoingText out;
  out.line1 = "QWK HEADER";
  out.line2 = "SYSOP";
  out.start_date = "14-05-95";
  out.game_id = "14.05.33.84127";
  out.move_counter = std::string(1000, '3');
  out.turn_letter = "R";
  out.sender = "ANNA";
  for (const char* recipient : {"ALL", "BORIS", "CLARA", "DORA"})
    out.messages.push_back({recipient, PadRight("good game", kMessageTextLength)});
  out.players = {{"ANNA", 'Y'}, {"BORIS", 'Y'}, {"CLARA", 'Y'}};
  out.board_cells = "111";
  out.move_positions = {{1, 3}, {1, 2}};

  const std::string text = ComposeGameText(out);

  EXPECT_LE(text.size(), kGameTextLength);
  const std::string tail = ":GAME=1:1:1" + EmptyCells(61) + ":LASTMOVE=01030102:STOP";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  // The carried lines 1 to 4 went first, then the end of the counter.
  EXPECT_EQ(text.substr(0, 5), "::::3");
  EXPECT_NE(text.find("3:R:MESS=4:ANNA:ALL:good game"), std::string::npos);
}

// The same in a whole run: the winner's record must reach the next player readable.
TEST(MailFuzzRegressionTest, AWinAfterAVeryLongMoveCounterWritesAReadableRecord) {
  TestRig rig{"C:\\"};
  rig.InstallPictures();
  WriteRegistry(rig, "ANNA");
  std::vector<std::string> lines = {
      "Q",     "S",    "14-05-95", "14.05.33.84127", "",     "P", "MESS=2", "BORIS", "ALL",    "",
      "BORIS", "ANNA", "",         "PLAY=2",         "ANNA", "Y", "BORIS",  "Y",     "GAME=1", "2"};
  for (int cell = 3; cell <= 64; ++cell)
    lines.emplace_back("0");
  lines.emplace_back("LASTMOVE=0102");
  lines.emplace_back("STOP");
  // The incoming text fills its field: the messages came in empty, the counter long.
  lines[4] = std::string(kGameTextLength - JoinLines(lines).size(), '7');
  WriteFile(rig.drive_dir() / "TRUV" / "TRUV-IN.DAT", InRecordBytes("", "BORIS", JoinLines(lines)));

  rig.Keys("Enter Space Right Right Enter Space N");
  const RunEnd end = rig.ExpectEnd([&] { StartUp(rig.run); });

  EXPECT_EQ(end.exit_code(), 0);
  const std::string out = ReadFile(rig.drive_dir() / "TRUV" / "TRUV-OUT.DAT");
  ASSERT_EQ(out.size(), 1526u);
  EXPECT_EQ(out.back(), 'R');
  const std::string text(TrimRight(std::string_view(out).substr(0, kGameTextLength)));
  const std::string tail = ":GAME=1:1:1" + EmptyCells(61) + ":LASTMOVE=010301020101:STOP";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

}  // namespace
}  // namespace truv::test
