#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace truv::tools {

// Each check refuses (ToolError, exit 1) a value that does not fit its field,
// naming the field by its label ("player name", "board name").

// A name as the game's line editor could have typed it: letters, digits, blanks and
// the editor's signs, not blank, at most width characters.
void CheckEditorName(std::string_view label, std::string_view value, std::size_t width);
// Printable ASCII, at most width characters; blank only when allowed.
void CheckPlainText(std::string_view label, std::string_view value, std::size_t width,
                    bool blank_allowed);
// A picture file's base name: at most 8 of the characters a DOS file name takes.
void CheckBaseName(std::string_view label, std::string_view value);

// A note when a name holds small letters: the game compares names exactly, and
// names typed into its lists come out in capitals.
std::optional<std::string> SmallLetterNote(std::string_view value);

}  // namespace truv::tools
