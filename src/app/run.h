#pragma once

#include <string>
#include <string_view>

#include "mail/mail_run.h"

namespace truv {

// The command line as the game reads it: leading blanks removed, a to z
// upper-cased, trailing blanks kept.
std::string NormaliseCommandLine(std::string_view typed);

// All state of one run. The flows that need all of it (the start-up, the set-up
// of a LocalMode game) take the run; the turn loop takes the table it plays on and
// the mail flows the mail run, so a test can create as many runs as it likes.
struct Run : MailRun {
  Run(Platform& platform_in, std::string_view typed_command_line)
      : MailRun(platform_in, NormaliseCommandLine(typed_command_line)) {}

  std::string LastAnswer;
  int PlayerCount = 0;
};

}  // namespace truv
