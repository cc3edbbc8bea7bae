/*
 * Tests a text value against the width and the character set of a field, and ends in Refuse at the
 * first rule it breaks, so a plain return means that the value fits. The public checks share the
 * same private steps, in the order blank, length, characters, and differ in the predicate they
 * hand to the last one. SmallLetterNote stands apart: it never refuses, it only hands back a
 * remark.
 */
#include "tools/common/field_checks.h"

#include "mail/exchange.h"
#include "mail/send_turn.h"
#include "registry/registry.h"
#include "tools/common/dos_bytes.h"
#include "tools/common/tool_cli.h"
#include "ui/edit_field.h"
#include "ui/text.h"

namespace truv::tools {

namespace {

bool IsLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool EditorTakes(char c) {
  return IsAcceptedCharacter(c, CaseMode::kAsTyped);
}

bool IsPlain(char c) {
  // Bytes from 128 up fail whether char is signed (they are negative) or not (they exceed 126); so
  // does DEL, 127.
  return c >= 32 && c < 127;
}

// The signs of a DOS file name besides letters and digits.
constexpr std::string_view kFileNameSigns = "!#$%&'()-@^_`{}~";

bool FileNameTakes(char c) {
  return IsLetterOrDigit(c) || kFileNameSigns.find(c) != std::string_view::npos;
}

void CheckLength(std::string_view label, std::string_view value, std::size_t width) {
  if (value.size() > width) {
    Refuse("the " + std::string(label) + " " + Quoted(value) + " has " +
           std::to_string(value.size()) + " characters; it holds at most " + std::to_string(width));
  }
}

// Stops at the first character that the predicate turns down; an empty value passes, as the loop
// has nothing to test.
template <typename Takes>
void CheckCharacters(std::string_view label, std::string_view value, Takes takes,
                     std::string_view what_it_takes) {
  for (const char c : value) {
    if (!takes(c)) {
      Refuse("the " + std::string(label) + " " + Quoted(value) + " holds " +
             Quoted(std::string_view(&c, 1)) + "; it takes " + std::string(what_it_takes));
    }
  }
}

void CheckNotBlank(std::string_view label, std::string_view value) {
  if (IsBlank(value))
    Refuse("the " + std::string(label) + " is blank");
}

}  // namespace

void CheckEditorName(std::string_view label, std::string_view value, std::size_t width) {
  CheckNotBlank(label, value);
  CheckLength(label, value, width);
  CheckCharacters(
      label, value, EditorTakes,
      "what the game's editor takes: letters, digits, blanks and " + std::string(kAcceptedSigns));
}

void CheckPlainText(std::string_view label, std::string_view value, std::size_t width,
                    bool blank_allowed) {
  if (!blank_allowed)
    CheckNotBlank(label, value);
  CheckLength(label, value, width);
  CheckCharacters(label, value, IsPlain, "letters, digits, blanks and signs of plain ASCII");
}

void CheckBaseName(std::string_view label, std::string_view value) {
  CheckNotBlank(label, value);
  // "CAR.FCE" has only 7 characters and passes here, but is refused below because the dot is not
  // among the signs.
  CheckLength(label, value, 8);
  CheckCharacters(
      label, value, FileNameTakes,
      "letters, digits and " + std::string(kFileNameSigns) + " (the game adds \".FCE\" itself)");
}

std::optional<std::string> SmallLetterNote(std::string_view value) {
  for (const char c : value) {
    // One small letter is enough for the note; digits and signs never cause it.
    if (c >= 'a' && c <= 'z') {
      return "note: " + Quoted(value) +
             " has small letters; the game compares names exactly, and names typed into its "
             "lists are in capitals";
    }
  }
  return std::nullopt;
}

}  // namespace truv::tools
