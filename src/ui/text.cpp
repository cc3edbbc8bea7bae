/*
 * Helpers for blank-padded byte strings: trimming, reading and writing the fields of a record,
 * padding and upper-casing. The trimming functions and FieldOf return views into the caller's
 * text, which must outlive them, while the padding and upper-casing ones build strings of their
 * own.
 */
#include "ui/text.h"

namespace truv {

namespace {

std::string_view WithoutTrailing(std::string_view text, char fill) {
  // Nothing found means that the text is empty or all fill; both give an empty view.
  const std::size_t last = text.find_last_not_of(fill);
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

}  // namespace

std::string_view TrimRight(std::string_view text) {
  return WithoutTrailing(text, ' ');
}

// Blanks and zero bytes in turn, a run at a time: find_last_not_of with the two
// as a set looks every byte up in the set with a memchr, and the sanitizers
// intercept each one.
std::string_view WithoutTrailingFill(std::string_view text) {
  for (;;) {
    const std::size_t before = text.size();
    // For "AL", blank, zero, blank the first pass leaves "AL" and a blank, the second "AL", and
    // the third finds no change and ends the loop.
    text = WithoutTrailing(WithoutTrailing(text, ' '), '\0');
    if (text.size() == before)
      return text;
  }
}

std::string_view TrimLeft(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view Trim(std::string_view text) {
  return TrimLeft(TrimRight(text));
}

std::string_view FieldOf(std::string_view record, Field field) {
  // substr throws for an offset past the end, but cuts a length that reaches past it.
  if (field.offset >= record.size())
    return {};
  return record.substr(field.offset, field.length);
}

void PutField(std::string& record, Field field, std::string_view value) {
  if (record.size() < field.offset + field.length)
    record.resize(field.offset + field.length, ' ');
  // Exactly field.length bytes replace as many, so the fields behind this one keep their offsets.
  record.replace(field.offset, field.length, PadRight(value, field.length));
}

std::string PadRight(std::string_view text, std::size_t width) {
  std::string padded;
  AssignPadded(padded, text, width);
  return padded;
}

void AssignPadded(std::string& target, std::string_view text, std::size_t width) {
  target.assign(text.substr(0, width));
  target.resize(width, ' ');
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
