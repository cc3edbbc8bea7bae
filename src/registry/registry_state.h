#pragma once

#include <array>
#include <string>

#include "registry/registry_record.h"

namespace truv {

constexpr int kListSize = kPictureListLimit;  // the longest list

// Values read from the registry file, and the one selection list shared by the
// player list, the picture list and the board list.
struct Registry {
  std::string SoundOption = std::string(registry_field::kText.length, ' ');
  std::string LocalPlayerName = std::string(kNameWidth, ' ');
  std::string PictureDir;
  std::string LText, MText, QText;  // loaded with PictureDir, unused by the game

  int ListCount = 0;
  std::array<std::string, kListSize + 1> ListText{};  // entries 1 to ListCount
  std::array<int, kListSize + 1> ListRecordNo{};
  std::array<char, kListSize + 1> ListKind{};
};

}  // namespace truv
