#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mail/exchange.h"

namespace truv {

struct MailState;

constexpr char kPassMarker[] = "!TRUV PASS!";
// A message is typed as three lines of 40 characters and travels as one text.
constexpr int kMessageLineLength = 40;
constexpr int kMessageLines = 3;
constexpr int kMessageTextLength = kMessageLines * kMessageLineLength;

// The most lines a game text is split into: the rest stays in the last line.
constexpr int kGameRecordLines = 1000;

// A game text split at ":", line 1 first.
using GameLines = std::span<const std::string>;
std::vector<std::string> SplitGameLines(std::string_view text);
int LineCount(GameLines lines);
// Line n, counted from 1; line 0 and lines past the text read as empty.
std::string_view LineOf(GameLines lines, int line_no);

// Splits the incoming text (trailing blanks removed) at ":" into the GameRecord.
void SplitGameText(MailState& mail, std::string_view text);
// The GameRecord as lines, and its line n.
GameLines GameLinesOf(const MailState& mail);
std::string_view GameLine(const MailState& mail, int line_no);

// The number formed by all decimal digits of the text, in order (none: 0); saturates.
std::int64_t ReadDigits(std::string_view text);
// The value of a leading decimal number (blanks before it skipped, a fraction rounded
// to the nearest whole number); 0 for a text that does not start with one.
std::int64_t ReadNumber(std::string_view text);

struct MovePosition {
  int row = 0;
  int col = 0;
  friend bool operator==(const MovePosition&, const MovePosition&) = default;
};
// The groups of a "LASTMOVE=" line, as read: rows and columns 0 to 99.
std::vector<MovePosition> ReadMovePositions(std::string_view line);

// Whether a shown message text (trimmed) reports a pass.
bool HasPassMarker(std::string_view text);

// Where the sections of the split text stand; a line number 0 when absent.
// Each section is looked for only after the blocks of the one before it, and the
// first of a kind counts, so a name or message that happens to read like a section
// line is never taken for one. The message blocks are those of the count that are
// there: blocks whose sender is the first block's.
struct GameTextSections {
  int message_line = 0;
  std::int64_t message_blocks = 0;
  int player_line = 0;
  std::int64_t player_count = 0;
  int board_line = 0;
  int last_move_line = 0;
};
GameTextSections FindSections(GameLines lines);

// After its "MESS=" line, a message section holds blocks of three lines: the sender, the
// recipient and the text. After its "PLAY=" line, a player section holds two lines a
// player: the name and the entered flag. Both count their blocks from 1.
constexpr int kMessageBlockLines = 3;
constexpr int kPlayerBlockLines = 2;
constexpr std::int64_t FirstLineOfBlock(std::int64_t section_line, int block_lines,
                                        std::int64_t block) {
  return section_line + block_lines * (block - 1) + 1;
}
GameTextSections FindSections(const MailState& mail);

// Everything an outgoing game text carries, before it is joined at ":".
struct OutgoingMessage {
  std::string recipient;  // "ALL" or a player name
  std::string text;       // kMessageTextLength characters
};
struct OutgoingPlayer {
  std::string name;
  char entered_flag = 'N';
};
struct OutgoingText {
  std::string line1;
  std::string line2;
  std::string start_date;
  std::string game_id;
  std::string move_counter;
  std::string turn_letter;
  std::string sender;
  std::vector<OutgoingMessage> messages;  // the message to all first
  std::vector<OutgoingPlayer> players;    // slots 1 to the player count
  std::string board_cells;                // 64 characters, row by row; "0" for empty
  std::vector<MovePosition> move_positions;
};

// Joins the lines at ":". A colon inside a value (lines 1 and 2 come from the mail
// program, names from the registry) becomes ";" so that it cannot shift the lines
// after it. A text that would not fit the field loses characters from the end of the
// carried lines 1 to 5, in that order, until it fits: a cut text could not be read.
// (Line 5, the move counter, goes out as it came after a win, however long it came.)
std::string ComposeGameText(const OutgoingText& outgoing);

}  // namespace truv
