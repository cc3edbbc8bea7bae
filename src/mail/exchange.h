#pragma once

#include <string_view>

namespace truv {

struct Run;

constexpr char kInPath[] = "\\TRUV\\TRUV-IN.DAT";
constexpr char kOutPath[] = "\\TRUV\\TRUV-OUT.DAT";

void ReadInRecord(Run& run);
void WriteInRecord(Run& run, std::string_view packet_name, std::string_view bbs_code);
void WriteOutRecord(Run& run, std::string_view game_text, std::string_view next_player_name,
                    char mode_flag);
void WriteCancelRecord(Run& run);

// Fields of the incoming record, trailing blanks kept.
std::string_view InStatus(const Run& run);
std::string_view InSenderName(const Run& run);
std::string_view InGameText(const Run& run);

}  // namespace truv
