// truv-ai: perft, the computer's move for a board, and matches between levels.
#include <iostream>

#include "tools/ai/ai_main.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return truv::tools::AiMain(args, std::cout, std::cerr);
}
