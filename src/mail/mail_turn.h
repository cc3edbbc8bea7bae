#pragma once

namespace truv {

struct MailRun;

// The one turn of a MailMode run. Never returns.
[[noreturn]] void PlayMailTurn(MailRun& run);

}  // namespace truv
