#include "tools/mail/game_view.h"

#include <gtest/gtest.h>

#include <string>

namespace truv::tools {
namespace {

// A name line longer than the player table's room is cut to it, as a run cuts it.
TEST(GameView, StoresNamesAsARunDoes) {
  const std::string long_name(30, 'L');
  const GameView view =
      ReadGameView("1:2:3:4:5:P:MESS=0:PLAY=2:ANN:Y:" + long_name + ":N:GAME=0:LASTMOVE=:STOP");
  ASSERT_EQ(view.players.size(), 2u);
  EXPECT_EQ(view.players[0].name, "ANN");
  EXPECT_EQ(view.game.PlayerName[1], "ANN" + std::string(22, ' '));
  EXPECT_EQ(view.players[1].name, std::string(25, 'L'));
  EXPECT_EQ(view.game.PlayerName[2], std::string(25, 'L'));
  EXPECT_EQ(view.game.PlayerName[3], std::string(25, ' ')) << "a slot without a player is blank";
}

}  // namespace
}  // namespace truv::tools
