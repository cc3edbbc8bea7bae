#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace truv {

// Which players the computer plays, and how well.
struct ComputerSeats {
  std::array<bool, 5> plays{};  // players 1 to 4 (index 0 unused)
  int level = 0;
  bool mail_turn = false;  // plays the local player's turn of a mail game

  bool Plays(int player) const { return player >= 1 && player <= 4 && plays[player]; }
  // "COMPUTER", or "COMPUTER 3" for player 3 when it plays more than one seat,
  // so that the names stay distinct.
  std::string NameFor(int player) const;
};

// SEATS as "2" or "2,3,4": players 1 to 4, each at most once. Nothing when the
// text is not such a list.
std::optional<ComputerSeats> ParseComputerSeats(std::string_view seats, int level);

}  // namespace truv
