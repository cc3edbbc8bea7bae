#pragma once

namespace truv {

struct Run;

// LocalMode: games one after another until the players answer "N". Never returns.
void RunLocalGames(Run& run);
// Player count, names and starting counters of one LocalMode game.
void SetUpLocalGame(Run& run);

}  // namespace truv
