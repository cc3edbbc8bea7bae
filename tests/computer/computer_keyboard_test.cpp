/*
 * Lets the computer play whole games through the same key input a person uses. A ComputerKeyboard
 * wraps another keyboard and types for the seats it is given, while the script underneath answers
 * the remaining questions. It must be shown the run by Watch before PlayRun starts. The finished
 * games are judged by the engine's own test for the end of a game.
 */
#include "computer/computer_keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/start_up.h"
#include "computer/computer_seats.h"
#include "computer/game_position.h"
#include "engine/levels.h"
#include "support/test_rig.h"

namespace truv {
namespace {

ComputerSeats Seats(std::string_view list, int level) {
  const std::optional<ComputerSeats> seats = ParseComputerSeats(list, level);
  EXPECT_TRUE(seats.has_value()) << list;
  // A list that does not parse is reported by the check above, and the default seats let the
  // helper return without reading an empty optional.
  return seats.value_or(ComputerSeats{});
}

// A LocalMode run whose keyboard is the computer for `seats` over the script.
struct TableRun {
  TableRun(std::string_view seats, int level, std::string_view script)
      : computer(rig.keyboard, Seats(seats, level), [] {}),
        platform(rig.TypedBy(computer)),
        run(platform, "") {
    rig.InstallPictures();
    rig.Keys(script);
    // The run is built on a platform that already holds this keyboard, so the keyboard can learn
    // of the run only afterwards.
    computer.Watch(run);
  }

  // Members are built in the order they are declared, and each needs the ones before it: the
  // computer wraps the rig's keyboard, the platform takes the computer, and the run takes the
  // platform. Reordering them would use objects not yet built.
  test::TestRig rig;
  ComputerKeyboard computer;
  Platform platform;
  Run run;
};

bool Shown(const test::TestRig& rig, std::string_view text) {
  const auto& lines = rig.text_log.lines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(ComputerSeats, ParsesListsAndNamesSeats) {
  const ComputerSeats three = Seats("2,3,4", 4);
  EXPECT_FALSE(three.Plays(1));
  EXPECT_TRUE(three.Plays(2) && three.Plays(3) && three.Plays(4));
  EXPECT_EQ(three.NameFor(3), "COMPUTER 3");
  // A lone computer goes by the plain name; the seat number is added when there are several.
  EXPECT_EQ(Seats("2", 1).NameFor(2), "COMPUTER");
  // Refused are an empty list, seats outside 1 to 4, a stray comma at either end, a seat given
  // twice, and a missing or wrong separator.
  for (const char* bad : {"", "5", "0", "2,", ",2", "2,2", "23", "2;3", "1,2,3,4,"})
    EXPECT_FALSE(ParseComputerSeats(bad, 3).has_value()) << bad;
}

// Both players are the computer: the person answers the questions (a key for
// the results, when they are shown, and N).
TEST(ComputerKeyboard, PlaysATwoPlayerGameToItsEnd) {
  for (int level = engine::kLowestLevel; level <= 3; ++level) {
    // Space dismisses the results if the game shows them. After a win there are none, and Space
    // merely repeats the another-go question, so the same script fits either ending.
    TableRun table("1,2", level, "2 Space N");
    const RunEnd end = PlayRun(table.run);
    EXPECT_EQ(end.exit_code(), 0) << end.message();
    EXPECT_EQ(table.rig.keyboard.keys_left(), 0U);
    EXPECT_TRUE(Shown(table.rig, "COMPUTER 1")) << "level " << level;
    EXPECT_TRUE(Shown(table.rig, "Game over")) << "level " << level;
    EXPECT_NE(engine::EndOf(PositionOf(table.run.game)), engine::GameEnd::kNone);
  }
}

// A person at seat 1 (here a second computer keyboard, typing as a person
// would) against three computers.
TEST(ComputerKeyboard, FourPlayerTableWithThreeComputersPlaysToItsEnd) {
  test::TestRig rig;
  rig.InstallPictures();
  rig.Keys("4 Space N");
  ComputerKeyboard person(rig.keyboard, Seats("1", 2), [] {});
  // The keyboards are stacked: the computers wrap the person, who wraps the scripted keys. The
  // platform gets the outermost one, and both have to watch the same run to know whose turn it is.
  ComputerKeyboard computers(person, Seats("2,3,4", 3), [] {});
  Platform platform = rig.TypedBy(computers);
  truv::Run run(platform, "");
  person.Watch(run);
  computers.Watch(run);
  const RunEnd end = PlayRun(run);
  EXPECT_EQ(end.exit_code(), 0) << end.message();
  for (const char* name : {"COMPUTER 2", "COMPUTER 3", "COMPUTER 4", "Game over"})
    EXPECT_TRUE(Shown(rig, name)) << name;
  EXPECT_NE(engine::EndOf(PositionOf(run.game)), engine::GameEnd::kNone);
}

TEST(ComputerKeyboard, SameClockSameGame) {
  // Two separate tables with the same seats, level and script must finish with identical boards,
  // so the computer's choices have to be repeatable.
  TableRun first("1,2", 3, "2 Space N");
  TableRun second("1,2", 3, "2 Space N");
  EXPECT_EQ(PlayRun(first.run).exit_code(), 0);
  EXPECT_EQ(PlayRun(second.run).exit_code(), 0);
  EXPECT_EQ(first.run.game.Board, second.run.game.Board);
}

}  // namespace
}  // namespace truv
