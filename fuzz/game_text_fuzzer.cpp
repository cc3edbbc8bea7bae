// The game text: the reader on any incoming text, and the composer on any values
// a run can hand it, whose text must fit the field and read back as it was composed.
//
// Input: a byte whose lowest bit chooses the reader (0) or the composer (1).
// Reader: the rest is the text. Composer: see TakeOutgoing.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "game/board.h"
#include "mail/game_text.h"
#include "mail/resume.h"
#include "ui/text.h"

namespace truv::fuzz {
namespace {

// The 8 by 8 squares of the board, one character each.
constexpr int kCells = 64;

// What a composed field should read back as: the colon separates the lines of the text, so "A:B"
// comes back as "A;B".
std::string WithoutColons(std::string_view value) {
  std::string line(value);
  std::replace(line.begin(), line.end(), ':', ';');
  return line;
}

// The text as far as the record holds it: everything before its 1000th colon.
std::string_view StoredPart(std::string_view text) {
  std::size_t at = 0;
  for (int colons = 0; colons < kGameRecordLines; ++colons) {
    at = text.find(':', at);
    if (at == std::string_view::npos)
      return text;
    if (colons + 1 == kGameRecordLines)
      return text.substr(0, at);
    // Steps past the colon just found, or the next search would find it again.
    ++at;
  }
  return text;
}

void RequireSectionLine(const Run& run, int line, std::string_view word, int after) {
  if (line == 0)
    return;
  Require(line > after && line <= run.mail.GameRecordLineCount,
          "a section was found outside the text or before the one it follows");
  Require(GameLine(run.mail, line).find(word) != std::string_view::npos,
          "a section line lacks its word");
}

void FuzzReader(Run& run, std::string_view text) {
  ApplyPlayerDefaults(run.game);
  SplitGameText(run.mail, text);
  const int count = run.mail.GameRecordLineCount;
  // Even an empty text has one line, which is empty.
  Require(count >= 1 && count <= kGameRecordLines, "the line count is out of range");
  std::string joined;
  // Joining with colons shows that no line was lost or trimmed: "A::B" must give "A", an empty
  // line and "B".
  for (int n = 1; n <= count; ++n)
    joined += (n > 1 ? ":" : "") + std::string(GameLine(run.mail, n));
  Require(joined == StoredPart(text), "the lines do not join up to the text");
  Require(GameLine(run.mail, 0).empty() && GameLine(run.mail, count + 1).empty(),
          "a line outside the text is not empty");

  const GameTextSections sections = FindSections(run.mail);
  RequireSectionLine(run, sections.message_line, "MESS", 6);
  RequireSectionLine(run, sections.player_line, "PLAY=", sections.message_line);
  RequireSectionLine(run, sections.board_line,
                     "GAME=", std::max(sections.message_line, sections.player_line));
  RequireSectionLine(run, sections.last_move_line, "LASTMOVE=",
                     std::max({sections.message_line, sections.player_line, sections.board_line}));

  ReadPlayerBlock(run.game, run.mail);
  int taking_part = 0;
  // All four slots are checked, whether or not the text names that many players.
  for (int slot = 1; slot <= 4; ++slot) {
    Require(run.game.PlayerName[slot].size() == kNameWidth, "a player name is not 25 wide");
    taking_part += run.game.TakingPart[slot];
  }
  Require(taking_part <= 4, "more than four players were stored");

  RestoreBoard(run.display(), run.game, run.mail);
  int counters = 0;
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      const char cell = CellAt(run.game, row, col);
      Require(cell == ' ' || (cell >= '1' && cell <= '5'), "a board cell holds something else");
      counters += cell == ' ' ? 0 : 1;
    }
  }
  // Any cell that is not blank counts as one counter, whichever digit it holds.
  Require(run.game.CounterCount == counters, "the counter count differs from the board");
  MarkLastMove(run.display(), run.mail);
  for (const MovePosition& position :
       ReadMovePositions(GameLine(run.mail, sections.last_move_line))) {
    Require(position.row >= 0 && position.row <= 99 && position.col >= 0 && position.col <= 99,
            "a move position is out of range");
  }
  Require(ReadNumber(GameLine(run.mail, 5)) >= 0 && ReadDigits(GameLine(run.mail, 5)) >= 0,
          "a number read negative");
}

// The values a run hands the composer: lines 1 to 5 from an incoming text of at
// most 1,500 characters (the counter counted on for "P"), names of at most 25
// characters, message texts of 120, any cells, and squares of the board.
OutgoingText TakeOutgoing(InputReader& input) {
  OutgoingText out;
  std::size_t carried_left = kGameTextLength;
  std::string* carried[] = {&out.line1, &out.line2, &out.start_date, &out.game_id,
                            &out.move_counter};
  // The five lines share one allowance of 1,500 characters: if the first takes 1,000, a second
  // that asks for 900 gets 500.
  for (std::string* line : carried) {
    *line = input.Bytes(std::min<std::size_t>(input.Word() % (kGameTextLength + 1), carried_left));
    carried_left -= line->size();
  }
  // Bit 0 picks the turn letter, bits 1 and 2 the messages, bits 3 and up the players, and bits 5
  // to 7 the squares, so the last two overlap. 0x2B gives "R", 2 messages, 4 players and 2
  // squares.
  const std::uint8_t shape = input.Byte();
  out.turn_letter = (shape & 1) ? "R" : "P";
  if (out.turn_letter == "P")
    out.move_counter = std::to_string(ReadNumber(out.move_counter) + 1);
  out.sender = input.Bytes(kNameWidth);
  const int messages = 1 + (shape >> 1) % 4;
  for (int k = 0; k < messages; ++k) {
    // The first message goes to everybody and takes no recipient from the input.
    const std::string recipient = k == 0 ? "ALL" : std::string(input.Bytes(kNameWidth));
    // Padded to the full width, so a message is all blanks once the input has run out.
    out.messages.push_back(
        {recipient, PadRight(input.Bytes(kMessageTextLength), kMessageTextLength)});
  }
  const int players = 2 + (shape >> 3) % 3;
  for (int k = 0; k < players; ++k) {
    const std::string name(input.Bytes(kNameWidth));
    out.players.push_back({name, (input.Byte() & 1) ? 'Y' : 'N'});
  }
  out.board_cells = input.Bytes(kCells);
  const int squares = 1 + (shape >> 5);
  for (int k = 0; k < squares; ++k) {
    const std::uint8_t square = input.Byte();
    // Two base-9 digits, each 0 to 8: byte 25 gives 7 and 2. Bytes above 80 wrap round, so 100
    // gives 1 and 2.
    out.move_positions.push_back({square % 9, (square / 9) % 9});
  }
  return out;
}

// Composes the text, splits it again with the game's own reader and compares each section with the
// values that went in.
void FuzzComposer(Run& run, const OutgoingText& out) {
  const std::string text = ComposeGameText(out);
  Require(text.size() <= kGameTextLength, "a composed text does not fit the field");
  SplitGameText(run.mail, text);
  Require(GameLine(run.mail, 6) == out.turn_letter, "the turn letter is not on line 6");
  const GameTextSections sections = FindSections(run.mail);
  Require(sections.message_line == 7, "the message section is not on line 7");
  Require(sections.message_blocks == static_cast<std::int64_t>(out.messages.size()),
          "the message count does not read back");
  for (std::size_t k = 0; k < out.messages.size(); ++k) {
    const int first = sections.message_line + 3 * static_cast<int>(k) + 1;
    // Names come back without trailing blanks, while the message text keeps its padding.
    Require(
        GameLine(run.mail, first) == WithoutColons(TrimRight(out.sender)) &&
            GameLine(run.mail, first + 1) == WithoutColons(TrimRight(out.messages[k].recipient)) &&
            GameLine(run.mail, first + 2) == WithoutColons(out.messages[k].text),
        "a message block does not read back");
  }
  Require(sections.player_count == static_cast<std::int64_t>(out.players.size()),
          "the player count does not read back");
  for (std::size_t k = 0; k < out.players.size(); ++k) {
    // Each player takes two lines after the heading, the name and then the flag.
    const int line = sections.player_line + 2 * static_cast<int>(k) + 1;
    Require(GameLine(run.mail, line) == WithoutColons(TrimRight(out.players[k].name)),
            "a player name does not read back");
    Require(GameLine(run.mail, line + 1) == (out.players[k].entered_flag == 'Y' ? "Y" : "N"),
            "an entered flag does not read back");
  }
  Require(sections.board_line > 0, "the board does not read back");
  // A short board is filled with blanks, which are expected back as "0" like any cell other than 1
  // to 5.
  const std::string cells = PadRight(out.board_cells, kCells);
  for (int i = 0; i < kCells; ++i) {
    std::string_view line = GameLine(run.mail, sections.board_line + i);
    // The first cell shares the heading's line, so only its last character is compared. The min
    // keeps an empty line from making substr throw, and the check below then reports it.
    if (i == 0)
      line = line.substr(line.size() - std::min<std::size_t>(line.size(), 1));
    const char cell = cells[static_cast<std::size_t>(i)];
    const char expected = cell >= '1' && cell <= '5' ? cell : '0';
    Require(line == std::string_view(&expected, 1), "a board cell does not read back");
  }
  // The positions must come back in the same order, not just as the same set.
  Require(sections.last_move_line > 0 &&
              ReadMovePositions(GameLine(run.mail, sections.last_move_line)) == out.move_positions,
          "the last move does not read back");
  // STOP must directly follow the last move and be the final line, so nothing may trail it.
  Require(GameLine(run.mail, sections.last_move_line + 1) == "STOP" &&
              run.mail.GameRecordLineCount == sections.last_move_line + 1,
          "the text does not end in STOP");
}

}  // namespace

void TestOneInput(InputReader& input) {
  const bool composer = input.Byte() & 1;
  // Built on the first input and kept for the rest. Neither path puts files on the drive, so kNone
  // spares the folder reset after each input.
  static FuzzMachine machine(DriveStart::kEmpty, InputFiles::kNone);
  Run& run = machine.NewRun("C:\\", {});
  if (composer) {
    FuzzComposer(run, TakeOutgoing(input));
  } else {
    // Only the first kGameTextLength bytes are read as the text; anything beyond them is ignored.
    FuzzReader(run, input.Bytes(kGameTextLength));
  }
}

}  // namespace truv::fuzz
