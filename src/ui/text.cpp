#include "ui/text.h"

namespace truv {

std::string_view TrimRight(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view WithoutTrailingFill(std::string_view text) {
  const std::size_t last = text.find_last_not_of(std::string_view(" \0", 2));
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view TrimLeft(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view Trim(std::string_view text) {
  return TrimLeft(TrimRight(text));
}

std::string_view FieldOf(std::string_view record, Field field) {
  if (field.offset >= record.size())
    return {};
  return record.substr(field.offset, field.length);
}

void PutField(std::string& record, Field field, std::string_view value) {
  if (record.size() < field.offset + field.length)
    record.resize(field.offset + field.length, ' ');
  record.replace(field.offset, field.length, PadRight(value, field.length));
}

std::string PadRight(std::string_view text, std::size_t width) {
  std::string padded(text.substr(0, width));
  padded.resize(width, ' ');
  return padded;
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool IsBlank(std::string_view text) {
  return TrimRight(text).empty();
}

std::string TwoDigits(int number) {
  return number < 10 ? "0" + std::to_string(number) : std::to_string(number);
}

}  // namespace truv
