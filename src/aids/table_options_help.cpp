/*
 * Puts the help of the table options together from two fixed texts, with the caller's note, if
 * there is one, between them.
 */
#include "aids/table_options_help.h"

namespace truv {

namespace {

// Ends without a line break, so that a note can carry on the sentence after a comma.
constexpr std::string_view kComputer =
    R"(  --computer SEATS   the computer plays these players of a game at one PC, such
                     as 2 or 2,3,4: it types its name, its moves and its passes)";
constexpr std::string_view kNoteIndent = ",\n                     ";
// The raw string starts with a line break, which ends the line before it, whether that is the text
// of --computer or the note.
constexpr std::string_view kAidsAndLevel =
    R"(
  --aids LIST        help for the persons at one PC, any of hint,undo,counts:
                     H at the board frames the computer's move, U takes back
                     the last move (and the computer's replies), and each
                     player's counters are counted under its colour on the left
  --level L          how well the computer plays and hints: 1 (a beginner) to 5
                     (the strongest, about a second a move); 3 unless given
)";

}  // namespace

std::string TableOptionsHelp(std::string_view computer_note) {
  std::string help(kComputer);
  if (!computer_note.empty())
    help.append(kNoteIndent).append(computer_note);
  return help.append(kAidsAndLevel);
}

}  // namespace truv
