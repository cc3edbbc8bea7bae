/*
 * Checks the beginning of a run: how the command line is tidied, which mode it selects and what
 * happens when the pictures are missing. The PlayRun tests stop early, by Esc at the first
 * question or by a failed picture load, so no game is played.
 */
#include "app/start_up.h"

#include <gtest/gtest.h>

#include "app/run.h"
#include "support/test_rig.h"

namespace truv {
namespace {

TEST(CommandLine, LeadingBlanksGoLettersAreUpperCasedTrailingBlanksStay) {
  struct Case {
    std::string_view typed;
    std::string_view read;
  };
  // Blanks alone count as leading and leave nothing. Bytes outside a to z, such as \xe9, pass
  // through unchanged.
  const Case cases[] = {
      {"", ""},
      {"    ", ""},
      {"  c:\\pics\\ ", "C:\\PICS\\ "},
      {"mail game", "MAIL GAME"},
      {"\xe9t\xe9", "\xe9T\xe9"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NormaliseCommandLine(c.typed), c.read) << c.typed;
}

TEST(StartUp, LocalModeAsksForThePlayerCountFirst) {
  test::TestRig rig;
  rig.InstallPictures();
  rig.Keys("Esc");
  const RunEnd end = PlayRun(rig.run);
  EXPECT_EQ(end.exit_code(), 0);
  ASSERT_FALSE(rig.text_log.lines().empty());
  EXPECT_EQ(rig.text_log.lines().front(), "22 3 14 How many players? 2, 3 or 4 (Enter for 2)");
  EXPECT_EQ(rig.run.KeyTable[1], 75);
  EXPECT_EQ(rig.run.KeyTable[10], 83);
}

TEST(StartUp, ABlankCommandLineIsLocalMode) {
  test::TestRig rig("   ");
  rig.InstallPictures();
  rig.Keys("Esc");
  PlayRun(rig.run);
  ASSERT_FALSE(rig.text_log.lines().empty());
  EXPECT_EQ(rig.text_log.lines().front(), "22 3 14 How many players? 2, 3 or 4 (Enter for 2)");
}

TEST(StartUp, MissingPicturesEndTheRunWithTheErrorReport) {
  test::TestRig rig;
  rig.Keys("Esc");
  const RunEnd end = PlayRun(rig.run);
  EXPECT_EQ(end.exit_code(), 1);
  EXPECT_EQ(end.message(), "truv: BOARD.001: file not found");
  // An empty log shows that the pictures are loaded before the first question; the scripted Esc is
  // there in case the question did appear.
  EXPECT_TRUE(rig.text_log.lines().empty());
}

TEST(StartUp, MailModeTakesThePicturesFromTheCommandLineDirectory) {
  test::TestRig rig("c:\\pics\\");
  // The folder is made but no pictures are installed, so the load fails and its message reveals
  // the path used: the upper-cased argument put in front of BOARD.001.
  rig.MakeTruvFolder();
  const RunEnd end = PlayRun(rig.run);
  EXPECT_EQ(end.exit_code(), 1);
  EXPECT_EQ(end.message(), "truv: C:\\PICS\\BOARD.001: path not found");
}

}  // namespace
}  // namespace truv
