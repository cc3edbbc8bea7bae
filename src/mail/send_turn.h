#pragma once

#include <string>
#include <string_view>

namespace truv {

struct Game;
struct Run;

// Offers the messages, composes the outgoing game text and writes the outgoing record.
void SendTurn(Run& run, std::string& turn_letter, std::string_view outcome, int winner_flag);
// The player to move after the one in the slot: the next slot that takes part and
// still has counters; when there is none, the search comes back to the slot itself.
int NextPlayer(const Game& game, int slot);
// A new game identifier: hh.mm.ss.n
std::string MakeGameId(Run& run);

}  // namespace truv
