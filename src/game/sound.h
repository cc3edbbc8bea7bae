#pragma once

namespace truv {

struct Run;

// The three tunes of the game.
enum class Cue {
  kWin = 1,
  kFullBoard = 2,  // also a board on which nobody can move
  kReject = 3,     // an action refused
};

// Hands the speaker the tune of the cue; a value outside the three plays nothing.
void PlayCue(Run& run, Cue cue);

}  // namespace truv
