#pragma once

#include <optional>
#include <string_view>

#include "cli/options.h"

namespace truv {

// The aids a person at the table asked for.
struct AidChoice {
  bool hint = false;    // H frames the computer's move for the player to move
  bool undo = false;    // U takes back the last move of a person, and the computer's replies
  bool counts = false;  // each player's counters counted beside the board
  int level = 0;        // how well the hint plays
};

// LIST as "hint", "undo,counts" or "hint,undo,counts": each aid at most once.
// Nothing when the text is not such a list.
std::optional<AidChoice> ParseAidList(std::string_view list, int level);

// The aids and level from --aids and --level; nothing when --aids is not given.
// Throws cli::UsageError for a bad list or a DOS command line with --aids (the
// aids help at one PC).
std::optional<AidChoice> ReadAidOptions(const cli::Options& options);

}  // namespace truv
