#pragma once

#include <functional>
#include <optional>

#include "aids/aid_options.h"
#include "aids/aids_keyboard.h"
#include "computer/computer_keyboard.h"
#include "computer/computer_seats.h"
#include "platform/keyboard.h"

namespace truv {

struct Run;

// The keyboard a game at one PC reads: the person's alone when neither the
// computer nor an aid was asked for; else the computer types over the
// person's keys, and the aids watch both.
class TableKeyboards {
 public:
  TableKeyboards(Keyboard& person, const std::optional<ComputerSeats>& computer,
                 const std::optional<AidChoice>& aids, std::function<void()> pause_between_keys);
  Keyboard& typing();
  // The run the computer and the aids follow, once it exists.
  void Watch(Run& run);

 private:
  Keyboard& person_;
  std::optional<ComputerKeyboard> computer_;
  std::optional<AidsKeyboard> aids_;
};

}  // namespace truv
