#pragma once

#include <string>
#include <string_view>

namespace truv {

// Byte-string helpers shared by every subsystem. Fields are blank-padded and
// compared with their trailing blanks removed; upper-casing changes a to z only.
std::string_view TrimRight(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view Trim(std::string_view text);
std::string PadRight(std::string_view text, std::size_t width);  // pads with blanks or cuts
std::string UpperCase(std::string_view text);
bool IsBlank(std::string_view text);
std::string TwoDigits(int number);  // 0 to 99 with a leading "0" under 10

}  // namespace truv
