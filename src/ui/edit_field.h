#pragma once

#include <string_view>

namespace truv {

struct Console;
struct Editor;

// How the editor takes letters.
enum class CaseMode {
  kUpper,    // every key upper-cased
  kAsTyped,  // keys as typed; small letters accepted too
};

// Whether the editor takes the character into a field. The colon separates the
// lines of a game record, so it never enters a field; neither do the double
// quote and the backquote.
bool IsAcceptedCharacter(char c, CaseMode case_mode);
// The signs it takes besides letters, digits and the blank.
constexpr std::string_view kAcceptedSigns = "!#~$%^&*()-=_+[]{};'@,./<>?|\\/";

// Edits one line of width characters at (row, col); result in the editor's EditBuffer
// and EditExit.
void EditField(const Console& console, Editor& editor, int row, int col, int width,
               std::string_view initial, CaseMode case_mode);

}  // namespace truv
