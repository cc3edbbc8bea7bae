#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "mail/exchange.h"
#include "mail/game_text.h"

namespace truv {

struct MailState {
  std::array<std::uint8_t, kInRecordSize> InRecord{};
  // The game text split at ":"; lines 1 to kGameRecordLines, line 0 unused.
  std::array<std::string, kGameRecordLines + 1> GameRecord{};
  int GameRecordLineCount = 0;
  int MailPlayerCount = 0;
  std::string StartDateText;
  std::string GameIdText;
  bool TurnSent = false;  // the outgoing record goes out at most once per run
};

}  // namespace truv
