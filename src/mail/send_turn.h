#pragma once

#include <string>
#include <string_view>

namespace truv {

class Clock;
class Random;
struct MailRun;

// Offers the messages, composes the outgoing game text and writes the outgoing record.
void SendTurn(MailRun& run, std::string& turn_letter, std::string_view outcome, int winner_flag);
// A new game identifier: hh.mm.ss.n
std::string MakeGameId(Clock& clock, Random& random);

}  // namespace truv
