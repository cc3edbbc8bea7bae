#pragma once

#include <optional>
#include <string>

#include "cli/options.h"
#include "computer/computer_seats.h"

namespace truv {

// The options of the game's binaries that bring the computer to the table.
constexpr const char* kComputerOption = "computer";
constexpr const char* kLevelOption = "level";
// The seats and level from --computer and --level; nothing when --computer is
// not given. Throws cli::UsageError for a bad value, --level alone, or a DOS
// command line with --computer (the computer plays only at one PC).
std::optional<ComputerSeats> ReadComputerOptions(const cli::Options& options);

}  // namespace truv
