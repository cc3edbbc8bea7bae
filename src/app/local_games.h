#pragma once

namespace truv {

struct Run;

// LocalMode: games one after another; returns when the players answer "N", with
// the background drawn again, as it leaves the screen.
void RunLocalGames(Run& run);
// Player count, names and starting counters of one LocalMode game.
void SetUpLocalGame(Run& run);

}  // namespace truv
