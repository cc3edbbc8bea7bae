// truv-mail: shows, checks and starts mail games, and carries them between drives.
#include <iostream>

#include "tools/mail/mail_main.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return truv::tools::MailMain(args, std::cout, std::cerr, truv::tools::EnvironmentOfProcess());
}
