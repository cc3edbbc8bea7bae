#pragma once

#include <optional>
#include <string>

#include "aids/aid_options.h"
#include "computer/computer_keyboard.h"
#include "computer/computer_seats.h"
#include "platform/web/page_link.h"

namespace truv {

// What a run request of the page asks for. Its fields, in order: the fixed
// clock ("" for the real one), the DOS command line, the computer's pause
// between its keys in milliseconds ("" for a person's pace), then the options
// of the game's binaries that bring the computer and the aids to the table.
struct RunRequest {
  std::string clock;
  std::string command_line;
  int computer_key_pause_ms = kComputerKeyPauseMs;
  std::optional<ComputerSeats> computer;
  std::optional<AidChoice> aids;
};

// Throws cli::UsageError for what the game's binaries would refuse on their
// command line.
RunRequest ReadRunRequest(const PageRequest& request);
// A local game as the game itself plays it, without the computer or the aids.
bool IsPlainLocalGame(const PageRequest& request);

}  // namespace truv
