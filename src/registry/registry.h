#pragma once

#include <string_view>

namespace truv {

struct Run;

constexpr char kRegistryPath[] = "\\TRUV\\TRUV-CFG.DAT";
constexpr int kRegistryRecordBytes = 80;

// Readers: each opens the registry, reads it, closes it; nothing is cached.
void ReadSoundOption(Run& run);        // SoundOption
void ReadLocalPlayer(Run& run);        // LocalPlayerName
void LoadPlayerList(Run& run);         // the valid players into the selection list
void LoadPictureList(Run& run);        // the player pictures into the selection list
void LoadDirectorySettings(Run& run);  // PictureDir and the L, M and Q texts
void LoadBoardList(Run& run);          // the bulletin boards into the selection list

// Writers of player records: each writes one whole record and flushes it.
void AddValidPlayer(Run& run, std::string_view name);
void RenameValidPlayer(Run& run, int record_no, std::string_view name);
void DeleteValidPlayer(Run& run, int record_no);

}  // namespace truv
