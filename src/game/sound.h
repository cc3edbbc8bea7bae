#pragma once

namespace truv {

struct Run;

// The three tunes of the game.
constexpr int kWinCue = 1;
constexpr int kFullBoardCue = 2;  // also a board on which nobody can move
constexpr int kRejectCue = 3;     // an action refused

// Hands the speaker the tune of the cue; any other number plays nothing.
void PlayCue(Run& run, int cue);

}  // namespace truv
