#pragma once

#include <string_view>

#include "registry/registry_record.h"
#include "ui/text.h"

namespace truv {

struct Run;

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

void ReadInRecord(Run& run);
void WriteInRecord(Run& run, std::string_view packet_name, std::string_view bbs_code);
void WriteOutRecord(Run& run, std::string_view game_text, std::string_view next_player_name,
                    char mode_flag);
void WriteCancelRecord(Run& run);
// Ends the run with the file error that writing the outgoing record would meet.
void CheckOutRecordWritable(Run& run);

// Fields of the incoming record, trailing blanks kept.
std::string_view InStatus(const Run& run);
std::string_view InSenderName(const Run& run);
std::string_view InGameText(const Run& run);

}  // namespace truv
