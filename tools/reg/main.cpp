// truv-reg: reads and writes the registry of a game directory.
#include <iostream>

#include "tools/reg/reg_main.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return truv::tools::RegMain(args, std::cout, std::cerr, truv::tools::EnvironmentOfProcess());
}
