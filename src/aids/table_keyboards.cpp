/*
 * Stacks the keyboards of a table: the person's at the bottom, the computer's over it, the aids'
 * on top of whichever is there.
 */
#include "aids/table_keyboards.h"

namespace truv {

TableKeyboards::TableKeyboards(Keyboard& person, const std::optional<ComputerSeats>& computer,
                               const std::optional<AidChoice>& aids,
                               std::function<void()> pause_between_keys)
    : person_(person) {
  if (computer)
    computer_.emplace(person, *computer, std::move(pause_between_keys));
  if (aids) {
    // The aids keep this reference, which may point at computer_ in this very object, so the
    // object must stay where it was built.
    Keyboard& typed = computer_ ? static_cast<Keyboard&>(*computer_) : person_;
    aids_.emplace(typed, *aids, computer.value_or(ComputerSeats{}));
  }
}

Keyboard& TableKeyboards::typing() {
  if (aids_)
    return *aids_;
  if (computer_)
    return *computer_;
  return person_;
}

void TableKeyboards::Watch(Run& run) {
  if (computer_)
    computer_->Watch(run);
  if (aids_)
    aids_->Watch(run);
}

}  // namespace truv
