/*
 * Turns the command line's computer options into seats and a level, and throws cli::UsageError
 * where they are malformed or do not fit together.
 */
#include "computer/computer_options.h"

#include "engine/levels.h"

namespace truv {

namespace {

constexpr int kDefaultLevel = 3;

}  // namespace

int ReadLevel(const cli::Options& options) {
  const std::optional<std::string> text = options.Value(kLevelOption);
  if (!text)
    return kDefaultLevel;
  // The size test comes first so that index 0 holds a real character; "3" passes, while "", "03"
  // and "+3" are refused.
  if (text->size() != 1 || (*text)[0] < '0' + engine::kLowestLevel ||
      (*text)[0] > '0' + engine::kHighestLevel)
    throw cli::UsageError("--level must be 1 to 5, not '" + *text + "'");
  return (*text)[0] - '0';
}

std::optional<ComputerSeats> ReadComputerOptions(const cli::Options& options) {
  const std::optional<std::string> seats = options.Value(kComputerOption);
  if (!seats) {
    // With --aids alone the level's value goes unchecked here; that happens when ReadLevel is
    // called.
    if (options.Value(kLevelOption) && !options.Value(kAidsOption))
      throw cli::UsageError("--level needs --computer or --aids");
    return std::nullopt;
  }
  if (!options.words.empty())
    throw cli::UsageError("--computer plays at one PC: give no DOS command line with it");
  const std::optional<ComputerSeats> parsed = ParseComputerSeats(*seats, ReadLevel(options));
  if (!parsed)
    throw cli::UsageError("--computer wants players 1 to 4, as 2 or 2,3,4, not '" + *seats + "'");
  return parsed;
}

}  // namespace truv
