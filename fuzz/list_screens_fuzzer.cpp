// The player list and the bulletin-board list on any registry, fed any keys.
//
// Input: a byte choosing the screen (its lowest bit; the other bits are not read),
// a byte giving the number of key bytes, the key bytes
// (see KeysFromBytes), and the rest as TRUV-CFG.DAT.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/run_end.h"
#include "registry/board_list.h"
#include "registry/player_list.h"
#include "registry/registry_record.h"

namespace truv::fuzz {
namespace {

constexpr char kRegistryFile[] = "TRUV/TRUV-CFG.DAT";

constexpr std::size_t kMostKeyBytes = 200;
constexpr Colour kBackdrop = 3;

}  // namespace

void TestOneInput(InputReader& input) {
  const std::uint8_t choice = input.Byte();
  const bool player_list = (choice & 1) == 0;
  const std::size_t key_bytes = std::min<std::size_t>(input.Byte(), kMostKeyBytes);
  std::vector<std::string> keys = KeysFromBytes(input.Bytes(key_bytes));
  const std::string registry(input.Rest());

  static FuzzMachine machine;
  machine.Put(kRegistryFile, registry);

  Run& run = machine.NewRun("", std::move(keys));
  Display& display = machine.display;
  // The screen to come back to stands on page 1, as the callers leave it.
  display.FilledBox(0, 0, Display::kWidth - 1, Display::kHeight - 1, kBackdrop);
  display.CopyPage(0, 1);
  WatchTextPlacement(display);

  try {
    if (player_list) {
      const std::string chosen = SelectPlayer(run.console(), run.editor, run.platform.drive,
                                              run.registry, "          Enter Player 2's Name");
      Require(chosen.empty() || chosen.size() == static_cast<std::size_t>(kNameWidth),
              "the player list returned something other than a name or nothing");
    } else {
      const std::string chosen = SelectBoard(run.console(), run.platform.drive, run.registry);
      Require(chosen.empty() || chosen.size() == kBoardLineBytes,
              "the board list returned something other than a board line or nothing");
    }
    Require(display.page(0) == display.page(1),
            "leaving a list screen did not bring the saved screen back");
  } catch (const RunEnd& end) {
    Require(end.exit_code() == 3, "a list screen ended the run other than by running out of keys");
  }
  RequireRegistryKept(registry, machine.Read(kRegistryFile));
}

}  // namespace truv::fuzz
