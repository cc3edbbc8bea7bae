#pragma once

#include <cstdint>
#include <string_view>

#include "registry/registry_record.h"

namespace truv {

class DosDrive;
struct Registry;

constexpr char kRegistryPath[] = "\\TRUV\\TRUV-CFG.DAT";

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
