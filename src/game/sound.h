#pragma once

namespace truv {

struct Run;

// Hands the speaker the tune of cue 1 (win), 2 (full board) or 3 (rejected action).
void PlayCue(Run& run, int cue);

}  // namespace truv
