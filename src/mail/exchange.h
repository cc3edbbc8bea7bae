#pragma once

#include <string_view>

#include "registry/registry_record.h"
#include "ui/text.h"

namespace truv {

class DosDrive;
struct MailState;

constexpr int kInRecordSize = 1676;
constexpr int kOutRecordSize = 1526;
// The most characters a game text may have: the game text field of both records.
constexpr std::size_t kGameTextLength = 1500;

// The fields of the incoming and the outgoing record.
namespace exchange_field {
constexpr Field kPacketName{0, 12};
constexpr Field kStatus{40, 25};
constexpr Field kSenderName{65, kNameWidth};
constexpr Field kInGameText{146, kGameTextLength};
constexpr Field kBbsCode{1673, 3};
constexpr Field kOutGameText{0, kGameTextLength};
constexpr Field kNextPlayerName{1500, kNameWidth};
constexpr Field kModeFlag{1525, 1};
}  // namespace exchange_field

constexpr std::string_view kNewGameStatus = "NEW GAME";

constexpr char kInPath[] = "\\TRUV\\TRUV-IN.DAT";
constexpr char kOutPath[] = "\\TRUV\\TRUV-OUT.DAT";

// The incoming record of the drive into the mail state, and back with a new packet name.
void ReadInRecord(const DosDrive& drive, MailState& mail);
void WriteInRecord(const DosDrive& drive, MailState& mail, std::string_view packet_name,
                   std::string_view bbs_code);
void WriteOutRecord(const DosDrive& drive, std::string_view game_text,
                    std::string_view next_player_name, char mode_flag);
void WriteCancelRecord(const DosDrive& drive);
// Ends the run with the file error that writing the outgoing record would meet.
void CheckOutRecordWritable(const DosDrive& drive);

// Fields of the incoming record, trailing blanks kept.
std::string_view InStatus(const MailState& mail);
std::string_view InSenderName(const MailState& mail);
std::string_view InGameText(const MailState& mail);

}  // namespace truv
