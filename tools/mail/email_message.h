#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace truv::tools {

// A turn as an e-mail: a short text for people, the record attached for the game.
struct TurnMail {
  std::string from;
  std::vector<std::string> to;
  std::string subject;
  std::string body;
  std::string record;
};

// What a message that came in holds, read as untrusted: every field may be missing.
struct ReceivedMail {
  std::string from;  // the address of the first sender, empty when there is none
  std::string subject;
  std::string message_id;
  std::optional<std::string> record;  // the attached turn, when it is one
  std::string problem;                // why there is no record
};

// The name the record is attached as; a name that comes in is never used.
constexpr char kRecordAttachmentName[] = "TRUV-OUT.DAT";
// What the subject of every turn starts with, so that fetch finds the turns.
constexpr char kTurnSubjectStart[] = "TRUV REVERSI";
// The longest message fetch reads: a turn is a few kilobytes.
constexpr std::size_t kLongestTurnMail = 256 * 1024;

// The whole message, lines ending in CR LF, ready for SMTP.
std::string BuildTurnMessage(const TurnMail& mail);

// Takes a message apart; the record is the only attachment, of exactly record_bytes.
ReceivedMail ParseTurnMessage(std::string_view message, std::size_t record_bytes);

}  // namespace truv::tools
