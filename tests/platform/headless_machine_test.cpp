#include "platform/headless/headless_machine.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace truv {
namespace {

TEST(HeadlessMachine, WithoutADriveItHasOneOfItsOwnGoneWithIt) {
  std::filesystem::path own;
  {
    const HeadlessMachine machine;
    // The path is copied out because it is needed after the machine, and the drive inside it, are
    // gone.
    own = machine.drive.drive_dir();
    EXPECT_TRUE(std::filesystem::is_directory(own));
    EXPECT_EQ(machine.drive.Resolve("BOARD.001"), own / "BOARD.001");
  }
  EXPECT_FALSE(std::filesystem::exists(own));
}

TEST(HeadlessMachine, AGivenDriveAndCurrentFolderAreKept) {
  const ScratchFolder drive;
  const ScratchFolder current;
  {
    const HeadlessMachine machine({drive.path(), current.path()});
    EXPECT_EQ(machine.drive.Resolve("\\TRUV"), drive.path() / "TRUV");
    EXPECT_EQ(machine.drive.Resolve("BOARD.001"), current.path() / "BOARD.001");
    // With no current folder given, names without a leading backslash fall back to the drive
    // folder.
    const HeadlessMachine at_drive({drive.path()});
    EXPECT_EQ(at_drive.drive.Resolve("BOARD.001"), drive.path() / "BOARD.001");
  }
  EXPECT_TRUE(std::filesystem::is_directory(drive.path())) << "a given drive is not the machine's";
}

TEST(HeadlessMachine, AFixedTimeStandsForTheWholeRunElseTheMachineClockTells) {
  const DateTime when{2001, 2, 3, 4, 5, 6};
  HeadlessMachine fixed({.fixed_time = when});
  // Asked twice, to show that the fixed time does not move on between calls.
  for (int call = 0; call < 2; ++call) {
    const DateTime told = fixed.clock.Now();
    EXPECT_EQ(told.year * 10000 + told.month * 100 + told.day, 20010203);
    EXPECT_EQ(told.SecondsSinceMidnight(), when.SecondsSinceMidnight());
  }
  HeadlessMachine real;
  SystemClock system;
  // The machine's reading is bracketed by two of the system clock, so no tolerance has to be
  // guessed.
  const int before = system.Now().SecondsSinceMidnight();
  const int told = real.clock.Now().SecondsSinceMidnight();
  const int after = system.Now().SecondsSinceMidnight();
  EXPECT_TRUE(told >= before && told <= after) << "or midnight passed during the test";
}

TEST(HeadlessMachine, TheSpeakerKeepsItsTunesUnlessToldNot) {
  for (const bool keep : {true, false}) {
    HeadlessMachine machine({.keep_tunes = keep});
    machine.platform.speaker.Play("MB T120 L8 C");
    EXPECT_EQ(machine.speaker.tunes().size(), keep ? 1u : 0u) << keep;
  }
}

TEST(HeadlessMachine, EveryTextWrittenIsLogged) {
  HeadlessMachine machine;
  machine.platform.display.Text(3, 5, 14, "TRUV");
  EXPECT_EQ(machine.text_log.lines(), std::vector<std::string>{"3 5 14 TRUV"});
}

// Answers "k" at every poll and never runs dry, so a "k" polled from a machine with no keys loaded
// must have come from here.
class OneKey final : public Keyboard {
 public:
  std::string Poll() override { return "k"; }
};

TEST(HeadlessMachine, AnotherKeyboardInFrontLeavesTheRestOfTheMachine) {
  HeadlessMachine machine;
  OneKey other;
  Platform typed = machine.TypedBy(other);
  EXPECT_EQ(typed.keyboard.Poll(), "k");
  // Addresses are compared, not contents: the new Platform must refer to the same parts, so that
  // what is drawn or played through it still shows up in the machine.
  EXPECT_EQ(&typed.display, &machine.display);
  EXPECT_EQ(&typed.speaker, &machine.speaker);
  EXPECT_EQ(&typed.clock, &machine.clock);
  EXPECT_EQ(&typed.drive, &machine.drive);
}

}  // namespace
}  // namespace truv
