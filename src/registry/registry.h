#pragma once

#include <cstdint>
#include <string_view>

#include "ui/text.h"

namespace truv {

class DosDrive;
struct Registry;

constexpr char kRegistryPath[] = "\\TRUV\\TRUV-CFG.DAT";
constexpr int kRegistryRecordBytes = 80;

// The fields of a registry record; which apply depends on its type letter.
namespace registry_field {
constexpr Field kType{0, 1};
constexpr Field kStatus{1, 1};          // R, C, E and T records
constexpr Field kText{1, 25};           // A (local player) and O (sound option) records
constexpr Field kListedName{2, 25};     // R and C records
constexpr Field kPictureBase{27, 8};    // C records
constexpr Field kDirectoryText{1, 79};  // P, L, M and Q records
constexpr Field kBoardName{2, 8};       // E and T records
constexpr Field kBoardFormat{10, 10};
constexpr Field kBoardCode{20, 3};
constexpr Field kBoardPacker{23, 8};
constexpr Field kBoardUnpacker{31, 8};
constexpr Field kBoardDescription{39, 20};
}  // namespace registry_field

constexpr int kPlayerListLimit = 100;
constexpr int kPictureListLimit = 110;
constexpr int kBoardListLimit = 100;

// A board list entry: name, format, code, packer, unpacker, description, and a blank
// between each field and the next.
constexpr std::size_t kBoardLineBytes = 62;

// The file length in records, to the nearest whole number, an exact half to the even one.
int RegistryRecordCount(std::uint64_t length_bytes);
// Where an added record goes: it is number record count + 1.
std::uint64_t NewRecordOffset(std::uint64_t length_bytes);

// Readers: each opens the registry on the drive, reads it into the registry state,
// closes it; nothing is cached. The lists go into the one selection list.
void ReadSoundOption(const DosDrive& drive, Registry& registry);        // SoundOption
void ReadLocalPlayer(const DosDrive& drive, Registry& registry);        // LocalPlayerName
void LoadPlayerList(const DosDrive& drive, Registry& registry);         // the valid players
void LoadPictureList(const DosDrive& drive, Registry& registry);        // the player pictures
void LoadDirectorySettings(const DosDrive& drive, Registry& registry);  // PictureDir, L, M, Q
void LoadBoardList(const DosDrive& drive, Registry& registry);          // the bulletin boards

// Writers of player records: each writes one whole record and flushes it.
void AddValidPlayer(const DosDrive& drive, std::string_view name);
void RenameValidPlayer(const DosDrive& drive, int record_no, std::string_view name);
void DeleteValidPlayer(const DosDrive& drive, int record_no);

}  // namespace truv
