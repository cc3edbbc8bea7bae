#pragma once

namespace truv {

struct Run;

// MailMode: reads the incoming game (or starts a new one) and plays the run's one turn.
// Never returns.
void ResumeMailGame(Run& run);

}  // namespace truv
