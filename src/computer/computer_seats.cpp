/*
 * Parses a seat list by position, digits at even indexes and commas at odd ones, and makes the
 * names for those seats.
 */
#include "computer/computer_seats.h"

#include <algorithm>

namespace truv {

std::string ComputerSeats::NameFor(int player) const {
  const auto seats = std::count(plays.begin(), plays.end(), true);
  if (seats <= 1)
    return "COMPUTER";
  return "COMPUTER " + std::to_string(player);
}

std::optional<ComputerSeats> ParseComputerSeats(std::string_view seats, int level) {
  ComputerSeats parsed;
  parsed.level = level;
  for (std::size_t i = 0; i < seats.size(); ++i) {
    const bool digit_place = i % 2 == 0;
    const char c = seats[i];
    if (digit_place) {
      // The seats set so far also catch repeats: "2,2" fails at its second 2.
      if (c < '1' || c > '4' || parsed.plays[c - '0'])
        return std::nullopt;
      parsed.plays[c - '0'] = true;
    } else if (c != ',') {
      return std::nullopt;
    }
  }
  // "2," gets through the loop, but its even length shows the trailing comma.
  if (seats.empty() || seats.size() % 2 == 0)
    return std::nullopt;
  return parsed;
}

}  // namespace truv
