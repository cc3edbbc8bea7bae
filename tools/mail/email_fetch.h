#pragma once

#include <optional>
#include <ostream>

#include "tools/mail/email_drive.h"

namespace truv::tools {

// Takes the turn messages out of the inbox: each record is kept in the history,
// checked, and its message filed away in the settings' folder. Then the oldest turn
// that passed (or was accepted) goes into the incoming record, when no game there
// is still unplayed. accept names a held turn the player takes anyway. Returns the
// exit code: 1 when a turn was held or a message refused.
int FetchTurns(EmailDrive& drive, std::optional<int> accept, std::ostream& out);

}  // namespace truv::tools
