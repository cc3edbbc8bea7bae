#pragma once

// Layouts and rules that the game keeps inside its own .cpp files but the tools
// need too. They live here once, so that each has a single place to change.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/board.h"
#include "game/game_state.h"

namespace truv::tools {

struct FieldAt {
  std::size_t offset = 0;
  std::size_t length = 0;
};

// The incoming and outgoing exchange records.
constexpr FieldAt kPacketNameField{0, 12};
constexpr FieldAt kStatusField{40, 25};
constexpr FieldAt kSenderNameField{65, 25};
constexpr FieldAt kInGameTextField{146, 1500};
constexpr FieldAt kBbsCodeField{1673, 3};
constexpr FieldAt kOutGameTextField{0, 1500};
constexpr FieldAt kNextPlayerNameField{1500, 25};
constexpr FieldAt kModeFlagField{1525, 1};
constexpr std::string_view kNewGameStatus = "NEW GAME";

// The registry's records, by type: the fields after the type letter.
constexpr FieldAt kRegistryTypeField{0, 1};
constexpr FieldAt kRegistryStatusField{1, 1};  // R, C, E and T records
constexpr FieldAt kLocalOrSoundField{1, 25};   // A and O records
constexpr FieldAt kListedNameField{2, 25};     // R and C records
constexpr FieldAt kPictureBaseField{27, 8};    // C records
constexpr FieldAt kDirectoryTextField{1, 79};  // P, L, M and Q records
constexpr FieldAt kBoardNameField{2, 8};       // E and T records
constexpr FieldAt kBoardFormatField{10, 10};
constexpr FieldAt kBoardCodeField{20, 3};
constexpr FieldAt kBoardPackerField{23, 8};
constexpr FieldAt kBoardUnpackerField{31, 8};
constexpr FieldAt kBoardDescriptionField{39, 20};
constexpr int kPlayerListLimit = 100;
constexpr int kPictureListLimit = 110;
constexpr int kBoardListLimit = 100;

// The number of registry records in a file: its length in records, taken to the
// nearest whole number, an exact half to the even one.
constexpr int RegistryRecordCount(std::uint64_t length_bytes) {
  constexpr std::uint64_t kRecordBytes = 80;
  const std::uint64_t whole = length_bytes / kRecordBytes;
  const std::uint64_t rest = length_bytes % kRecordBytes;
  const bool up = rest * 2 > kRecordBytes || (rest * 2 == kRecordBytes && whole % 2 == 1);
  const std::uint64_t count = whole + (up ? 1 : 0);
  return count > 0x7fffffff ? 0x7fffffff : static_cast<int>(count);
}

// Where the game appends a record: the first whole-record boundary at or after the
// end of the file, so that not even a fragment too short to count is overwritten.
constexpr std::uint64_t RegistryAppendOffset(std::uint64_t length_bytes) {
  return (length_bytes + 79) / 80 * 80;
}

// The signs that the line editor takes besides letters, digits and the blank; the
// colon, the double quote and the backquote never enter a field.
constexpr std::string_view kEditorSigns = "!#~$%^&*()-=_+[]{};'@,./<>?|\\/";

// The player who moves after the one in the slot: the next slot that takes part and
// still has counters; after four steps the search is back at the slot itself.
inline int NextPlayerAfter(const Game& game, int slot) {
  int next = slot;
  for (int step = 0; step < 4; ++step) {
    next = next % 4 + 1;
    if (game.TakingPart[next] == 1 && PlayerHasCounters(game, next))
      return next;
  }
  return slot;
}

// The colours of the players of a mail game, slot by slot.
constexpr std::string_view kMailPlayerColourNames[5] = {"", "light red", "yellow", "light green",
                                                        "light cyan"};

}  // namespace truv::tools
