#pragma once

#include <cstddef>

#include "ui/text.h"

namespace truv {

// The registry file is a run of fixed records; the first byte says what a record holds.
constexpr int kRegistryRecordBytes = 80;
// A player's name, wherever it is kept: the registry, the exchange records, the game
// texts and the player table.
constexpr int kNameWidth = 25;

// The fields of a registry record; which apply depends on its type letter.
namespace registry_field {
constexpr Field kType{0, 1};
constexpr Field kStatus{1, 1};               // R, C, E and T records
constexpr Field kText{1, kNameWidth};        // A (local player) and O (sound option) records
constexpr Field kListedName{2, kNameWidth};  // R and C records
constexpr Field kPictureBase{27, 8};         // C records
constexpr Field kDirectoryText{1, kRegistryRecordBytes - 1};  // P, L, M and Q records
constexpr Field kBoardName{2, 8};                             // E and T records
constexpr Field kBoardFormat{10, 10};
constexpr Field kBoardCode{20, 3};
constexpr Field kBoardPacker{23, 8};
constexpr Field kBoardUnpacker{31, 8};
constexpr Field kBoardDescription{39, 20};
}  // namespace registry_field

constexpr int kPlayerListLimit = 100;
constexpr int kPictureListLimit = 110;
constexpr int kBoardListLimit = 100;

// A picture list entry: the player's name, a dot and the picture's base name.
constexpr std::size_t kPictureEntryBytes = kNameWidth + 1 + registry_field::kPictureBase.length;

// A board list entry: name, format, code, packer, unpacker, description, and a blank
// between each field and the next.
constexpr std::size_t kBoardLineBytes = 62;

}  // namespace truv
