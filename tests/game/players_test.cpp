/*
 * Checks the lookup of a slot by name: trailing blanks are ignored on both sides, case counts, and
 * a blank or unknown name gives 0. ANN stands in slots 1 and 4, so 4 is returned.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/board.h"
#include "game/game_state.h"

namespace truv {
namespace {

TEST(SlotOfName, FindsTheHighestSlotWithTheNameAndNoneForABlankName) {
  Game game;
  ApplyPlayerDefaults(game);
  game.PlayerName[1] = "ANN";
  game.PlayerName[2] = "BOB                      ";
  game.PlayerName[4] = "ANN  ";
  const struct {
    std::string name;
    int slot;
  } cases[] = {
      {"ANN", 4}, {"BOB", 2}, {"BOB   ", 2}, {"", 0}, {"   ", 0}, {"CAT", 0}, {"ann", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SlotOfName(game, c.name), c.slot) << "[" << c.name << "]";
}

}  // namespace
}  // namespace truv
