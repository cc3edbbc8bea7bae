#pragma once

#include <ostream>

#include "tools/mail/email_drive.h"

namespace truv::tools {

// Keeps the outgoing record in the outbox of the history when it is a turn not kept
// yet, so that no later run can lose it.
void KeepOutgoingTurn(EmailDrive& drive, std::ostream& out);

// Keeps a new outgoing record in the outbox of the history, then sends every record
// waiting there, oldest first, each to its players as a message of its own. A send
// that fails leaves the record in the outbox for the next send.
void SendTurns(EmailDrive& drive, std::ostream& out);

// The text part of a turn's message for one recipient: who moved, the board, and
// the message the mover typed for that player.
std::string TurnMailBody(const std::string& record, const std::string& mover,
                         const std::string& recipient);

}  // namespace truv::tools
