#pragma once

#include "game/table.h"
#include "mail/mail_state.h"
#include "platform/random.h"

namespace truv {

// A run at the table with the exchange records of a mail game.
struct MailRun : Table {
  using Table::Table;

  MailState mail;
  Random random;  // the number of a new game identifier
};

}  // namespace truv
