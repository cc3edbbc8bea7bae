#pragma once

#include <optional>
#include <string>

#include "cli/options.h"
#include "computer/computer_seats.h"

namespace truv {

// The options of the game's binaries that bring the computer to the table.
constexpr const char* kComputerOption = "computer";
constexpr const char* kLevelOption = "level";
// The player aids take the level too: the hint is the computer's move.
constexpr const char* kAidsOption = "aids";
// The seats and level from --computer and --level; nothing when --computer is
// not given. Throws cli::UsageError for a bad value, --level without --computer
// or --aids, or a DOS command line with --computer (the computer plays only at
// one PC).
std::optional<ComputerSeats> ReadComputerOptions(const cli::Options& options);
// --level, or 3 when it is not given; throws cli::UsageError for a bad value.
int ReadLevel(const cli::Options& options);

}  // namespace truv
