#pragma once

#include <string>
#include <string_view>

namespace truv {

struct MailRun;

// Sets up a new mail game from a "NEW GAME" record: players, board, packet name.
void StartMailGame(MailRun& run);
// The packet name for a board line of the bulletin-board list.
std::string PacketName(std::string_view board_line);

}  // namespace truv
