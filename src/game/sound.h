#pragma once

namespace truv {

class Speaker;
struct Table;

// The three tunes of the game.
enum class Cue {
  kWin = 1,
  kFullBoard = 2,  // also a board on which nobody can move
  kReject = 3,     // an action refused
};

// Hands the speaker the tune of the cue when the sound is on; a value outside the
// three plays nothing.
void PlayCue(Speaker& speaker, bool sound_on, Cue cue);

// LocalMode always sounds; a mail run reads the registry's sound option afresh, so
// a changed option takes effect at the next cue. Asked just before every cue.
bool SoundIsOn(Table& table);

}  // namespace truv
