#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/files.h"
#include "registry/list_texts.h"
#include "registry/registry_record.h"

namespace truv {

// The registry's records as last read, a blank-padded whole record each, kept
// while the file is the same and the run has written nothing through the drive.
struct RegistryCopy {
  std::optional<FileVersion> version;           // nothing: no copy is kept
  std::uint64_t write_count = 0;                // the drive's writes when it was read
  std::optional<std::uint64_t> memory_changes;  // a drive in memory: its changes then
  std::string records;
};

// Values read from the registry file, and the one selection list shared by the
// player list, the picture list and the board list.
struct Registry {
  std::string SoundOption = std::string(registry_field::kText.length, ' ');
  std::string LocalPlayerName = std::string(kNameWidth, ' ');
  std::string PictureDir;
  std::string LText, MText, QText;  // loaded with PictureDir, unused by the game

  int ListCount = 0;
  ListTexts ListText;  // entries 1 to ListCount
  std::array<int, kListSize + 1> ListRecordNo{};
  std::array<char, kListSize + 1> ListKind{};

  RegistryCopy kept;
};

}  // namespace truv
