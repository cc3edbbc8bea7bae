#pragma once

#include <string>
#include <string_view>

namespace truv {

// A fixed-width field of a record: where it starts and how many bytes it holds.
struct Field {
  std::size_t offset = 0;
  std::size_t length = 0;
};

// Byte-string helpers shared by every subsystem. Fields are blank-padded and
// compared with their trailing blanks removed; upper-casing changes a to z only.
std::string_view TrimRight(std::string_view text);
// Without its trailing blanks and the 0x00 bytes that a short file leaves.
std::string_view WithoutTrailingFill(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view Trim(std::string_view text);
// The field's bytes of a record; a record too short gives what it holds of them.
std::string_view FieldOf(std::string_view record, Field field);
// Stores the value blank-padded, or cut, into the field; a record too short grows with blanks.
void PutField(std::string& record, Field field, std::string_view value);
std::string PadRight(std::string_view text, std::size_t width);  // pads with blanks or cuts
// As PadRight, into a string whose room is used again.
void AssignPadded(std::string& target, std::string_view text, std::size_t width);
std::string UpperCase(std::string_view text);
bool IsBlank(std::string_view text);
std::string TwoDigits(int number);  // 0 to 99 with a leading "0" under 10

}  // namespace truv
