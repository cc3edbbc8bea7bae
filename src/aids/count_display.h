#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/display.h"

namespace truv {

struct Run;

// Each player's counters, counted in two digits as the results count them,
// written in the player's colour under the player's colour disc on the left
// of the board, where the game writes nothing.
class CountDisplay {
 public:
  // Writes the counts of the players taking part when they changed or when
  // something was drawn over them since.
  void Show(Run& run);

 private:
  std::array<std::string, 5> texts_{};
  std::vector<Colour> cells_;  // the pixels of the count cells as last written
};

}  // namespace truv
