#pragma once

namespace truv {

struct Run;

// The one turn of a MailMode run. Never returns.
[[noreturn]] void PlayMailTurn(Run& run);

}  // namespace truv
