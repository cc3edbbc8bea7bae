/*
 * Turns a game text into a GameView and prints that view for a person to read. ReadGameView splits
 * the text and locates its sections first, because the readers that follow work from those section
 * line numbers; 0 stands for a section that was not found. It fills plain fields for display and a
 * Game beside them, so that name lookup and turn order can run the game's own functions. The
 * printing half only reads the view: first the raw lines, then what they mean.
 */
#include "tools/mail/game_view.h"

#include <iomanip>
#include <optional>
#include <sstream>

#include "game/board.h"
#include "mail/exchange.h"
#include "mail/received_game.h"
#include "mail/send_turn.h"
#include "registry/registry.h"
#include "tools/common/dos_bytes.h"
#include "ui/edit_field.h"
#include "ui/text.h"

namespace truv::tools {

namespace {

// Indexed by slot number, 1 to 4; the empty entry 0 only keeps the slots from being shifted by
// one.
constexpr std::string_view kMailPlayerColourNames[5] = {"", "light red", "yellow", "light green",
                                                        "light cyan"};

// A block is three lines in a row: sender, recipient, text. The result can hold fewer messages
// than sections.message_blocks, which PrintGameView prints as the text's own count.
std::vector<GameView::Message> ReadMessages(GameLines lines, const GameTextSections& sections) {
  std::vector<GameView::Message> messages;
  if (sections.message_line == 0)
    return messages;
  for (std::int64_t k = 1; k <= sections.message_blocks; ++k) {
    const std::int64_t sender_line = FirstLineOfBlock(sections.message_line, kMessageBlockLines, k);
    // Only the sender line decides whether a block is taken; the first block that starts past the
    // end of the text ends the list.
    if (sender_line > LineCount(lines))
      break;
    const auto line = [&](std::int64_t n) {
      return std::string(LineOf(lines, static_cast<int>(n)));
    };
    messages.push_back({line(sender_line), line(sender_line + 1), line(sender_line + 2)});
  }
  return messages;
}

// Row before column, as in "3,5" for row 3, column 5.
std::string DescribeCell(const MovePosition& position) {
  return std::to_string(position.row) + "," + std::to_string(position.col);
}

// Rows and columns count from 1. Positions of the last move can lie outside this range, and
// PrintGameView adds a remark when one does.
bool OnBoard(const MovePosition& position) {
  return position.row >= 1 && position.row <= 8 && position.col >= 1 && position.col <= 8;
}

// The lines of a message as typed, without their trailing blanks.
std::vector<std::string> MessageLines(std::string_view text) {
  // A message is stored as one run of fixed-width lines without line breaks. Padding keeps the
  // start of each slice inside the string; substr throws when it starts past the end.
  const std::string padded = PadRight(text, kMessageTextLength);
  std::vector<std::string> lines;
  for (int i = 0; i < kMessageLines; ++i) {
    const std::string_view line =
        TrimRight(std::string_view(padded).substr(i * kMessageLineLength, kMessageLineLength));
    // Blank lines are dropped even between written ones, so an index in the result is not the
    // line's place in the message.
    if (!line.empty())
      lines.push_back(Printable(line));
  }
  // The slices cover the fixed message length only; a longer text is reported by the number of
  // characters left over.
  if (text.size() > kMessageTextLength)
    lines.push_back("[and " + std::to_string(text.size() - kMessageTextLength) +
                    " characters past the " + std::to_string(kMessageTextLength) +
                    " of a message]");
  return lines;
}

std::string NumberedLine(int number, std::string_view line) {
  std::ostringstream text;
  text << std::setw(7) << number << "  " << Printable(TrimRight(line));
  const std::size_t blanks = line.size() - TrimRight(line).size();
  if (blanks > 0)
    text << "  [+" << blanks << " blanks]";
  return text.str();
}

// A board row of eight one-character cell lines in one line, with its line numbers.
std::optional<std::string> BoardRowLine(const GameView& view, std::size_t first) {
  // With fewer than eight lines left there is no full row; the caller then prints the lines
  // singly.
  if (first + 8 > view.lines.size())
    return std::nullopt;
  std::string cells;
  for (std::size_t i = first; i < first + 8; ++i) {
    const std::string& line = view.lines[i];
    // The first line of a group may be longer than one character, since the group that opens the
    // section starts at the GAME= line itself. The other seven must be exactly one character.
    const bool plain = i == first ? !line.empty() : line.size() == 1;
    // A cell line that ends in a blank also rejects the row, and NumberedLine then shows its
    // blanks by count.
    if (!plain || TrimRight(line).size() != line.size())
      return std::nullopt;
    cells += (i == first ? "" : " ") + Printable(line);
  }
  std::ostringstream text;
  // Indexes count from 0 and printed lines from 1: first = 40 is labelled "41-48".
  text << std::setw(7) << std::to_string(first + 1) + "-" + std::to_string(first + 8) << "  "
       << cells;
  return text.str();
}

// Every line numbered; the 64 cell lines of the board section eight to a line.
std::vector<std::string> NumberedLines(const GameView& view) {
  std::vector<std::string> lines;
  // Without a board section this is the line count, which i does not reach in the loop, so no line
  // is taken for a cell.
  const std::size_t board_first = view.sections.board_line > 0
                                      ? static_cast<std::size_t>(view.sections.board_line - 1)
                                      : view.lines.size();
  for (std::size_t i = 0; i < view.lines.size();) {
    // Rows are tried only at multiples of eight from the board's start. If the row at index 30 is
    // rejected, its lines are printed one by one and the next try comes at 38, still in step with
    // the rows.
    const bool in_board = i >= board_first && i < board_first + 64 && (i - board_first) % 8 == 0;
    if (in_board) {
      if (const std::optional<std::string> row = BoardRowLine(view, i)) {
        lines.push_back(*row);
        i += 8;
        continue;
      }
    }
    lines.push_back(NumberedLine(static_cast<int>(i) + 1, view.lines[i]));
    ++i;
  }
  return lines;
}

std::string AtLine(int line_no) {
  return line_no == 0 ? "not in the text" : "line " + std::to_string(line_no);
}

}  // namespace

// The pointer leads into this view's players, so it lasts no longer than they do. Slot 1 is index
// 0, which holds because ReadGameView stores the players in slot order.
const GameView::Player* GameView::PlayerNamed(std::string_view name) const {
  const int slot = SlotOf(name);
  return slot == 0 ? nullptr : &players[static_cast<std::size_t>(slot - 1)];
}

int GameView::SlotOf(std::string_view name) const {
  return SlotOfName(game, name);
}

// Goes by the first message block alone; a text without messages counts as no pass.
bool GameView::PassedLastTurn() const {
  return !messages.empty() && HasPassMarker(messages.front().text);
}

GameView ReadGameView(std::string_view game_text) {
  GameView view;
  view.lines = SplitGameLines(WithoutTrailingFill(game_text));
  const GameLines lines(view.lines);
  // These three are read by fixed line number, so they do not depend on FindSections.
  view.start_date = LineOf(lines, 3);
  view.game_id = LineOf(lines, 4);
  view.move_counter = LineOf(lines, 5);
  view.sections = FindSections(lines);
  view.turn_letter = ReadTurnLetter(lines, view.sections);
  view.messages = ReadMessages(lines, view.sections);

  const ReceivedBoard received = ReadBoard(lines, view.sections);
  const CounterCounts counters = CountCounters(received.board);
  const std::vector<ReceivedPlayer> players = ReadPlayers(lines, view.sections);
  Game& game = view.game;
  // All four slots start blank and not taking part. A text with two players therefore leaves slots
  // 3 and 4 that way.
  for (int slot = 1; slot <= 4; ++slot) {
    game.PlayerName[slot] = std::string(kNameWidth, ' ');
    game.TakingPart[slot] = 0;
  }
  for (std::size_t i = 0; i < players.size(); ++i) {
    const int slot = static_cast<int>(i) + 1;
    // As a run stores it: cut or padded to the name width.
    AssignPadded(game.PlayerName[slot], players[i].name, kNameWidth);
    game.TakingPart[slot] = 1;
    game.EnteredFlag[slot] = players[i].entered_flag;
    // The name is taken back from the stored one, so a name longer than kNameWidth shows cut here
    // as well.
    view.players.push_back({std::string(TrimRight(game.PlayerName[slot])), players[i].entered_flag,
                            counters[static_cast<std::size_t>(slot)]});
  }
  ClearBoard(game);
  StoreBoard(game, received.board);
  // board_rows keeps its entry 0 empty so that rows match their numbers. Columns are shifted:
  // column 1 is character 0 of the string.
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col)
      view.board_rows[row] += received.board.At(row, col);
  }
  view.counter_count = received.counter_count;
  game.CounterCount = received.counter_count;
  view.last_move = ReadLastMove(lines, view.sections);
  return view;
}

// An unknown letter and the empty string, which PrintGameView passes when there is no MESS line,
// both reach the last answer.
std::string TurnLetterMeaning(std::string_view letter) {
  if (letter == "P")
    return "a game in progress: the player who receives it moves";
  if (letter == "R")
    return "the game is over: the run that reads it shows the results";
  if (letter == "M")
    return "the run that reads it shows the last move only";
  return "no turn: the run that reads it ends without one";
}

std::vector<std::string> BoardPicture(const GameView& view) {
  std::vector<std::string> picture = {"       1  2  3  4  5  6  7  8"};
  for (int row = 1; row <= 8; ++row) {
    // Six characters come before the first cell's opening mark, so the cell itself stands below
    // the 1 of the heading. Each cell takes three characters: mark, content, mark.
    std::string line = "    " + std::to_string(row) + " ";
    for (int col = 1; col <= 8; ++col) {
      const char cell = view.board_rows[row][static_cast<std::size_t>(col - 1)];
      const char shown = cell == ' ' ? '.' : cell == '5' ? '+' : cell;
      char open = ' ';
      char close = ' ';
      // The first position is the counter placed and gets square brackets, the others round ones.
      // The break lets the earliest match win, so the placed cell keeps its brackets if it is
      // listed again. Positions off the board match no cell.
      for (std::size_t i = 0; i < view.last_move.size(); ++i) {
        if (view.last_move[i] == MovePosition{row, col}) {
          open = i == 0 ? '[' : '(';
          close = i == 0 ? ']' : ')';
          break;
        }
      }
      line += std::string{open, shown, close};
    }
    picture.emplace_back(TrimRight(line));
  }
  return picture;
}

void PrintGameView(std::ostream& out, const GameView& view, std::string_view indent) {
  const std::string in(indent);
  out << in << "the text, line by line:\n";
  for (const std::string& line : NumberedLines(view))
    out << in << line << "\n";

  out << in << "what the game reads from it:\n";
  out << in << "  started       " << Quoted(view.start_date) << " (line 3)\n";
  out << in << "  game          " << Quoted(view.game_id) << " (line 4)\n";
  out << in << "  move counter  " << Quoted(view.move_counter) << " (line 5)\n";
  if (view.sections.message_line == 0) {
    out << in << "  turn letter   none: the text has no MESS line; " << TurnLetterMeaning("")
        << "\n";
  } else {
    // The turn letter stands on the line just above the MESS line, hence the minus 1.
    out << in << "  turn letter   " << Quoted(view.turn_letter) << " (line "
        << view.sections.message_line - 1 << "): " << TurnLetterMeaning(view.turn_letter) << "\n";
  }

  out << in << "  messages      " << AtLine(view.sections.message_line);
  if (view.sections.message_line > 0)
    out << ", " << view.sections.message_blocks << " blocks";
  out << "\n";
  for (const GameView::Message& message : view.messages) {
    out << in << "    from " << Quoted(TrimRight(message.sender)) << " to "
        << Quoted(TrimRight(message.recipient)) << ":";
    // A pass is told by a marker in the message text; the marker itself is not printed.
    if (HasPassMarker(message.text)) {
      out << " a pass\n";
      continue;
    }
    const std::vector<std::string> lines = MessageLines(message.text);
    out << (lines.empty() ? " nothing written\n" : "\n");
    for (const std::string& line : lines)
      out << in << "      | " << line << "\n";
  }

  out << in << "  players       " << AtLine(view.sections.player_line);
  if (view.sections.player_line > 0) {
    out << ", " << view.sections.player_count << " named";
    if (view.sections.player_count > 4)
      out << " (the game takes the first four)";
  }
  out << "\n";
  for (std::size_t i = 0; i < view.players.size(); ++i) {
    const GameView::Player& player = view.players[i];
    // std::left stays in force on a stream, so std::right is set again before the counters, which
    // are aligned to the right.
    out << in << "    " << i + 1 << "  " << std::left << std::setw(27) << Quoted(player.name)
        << std::right << " entered " << player.entered_flag << "  " << std::setw(2)
        << player.counters << (player.counters == 1 ? " counter   (" : " counters  (")
        << kMailPlayerColourNames[i + 1] << ")\n";
  }

  out << in << "  board         " << AtLine(view.sections.board_line);
  if (view.sections.board_line > 0)
    out << ", " << view.counter_count << " counters";
  out << "\n";
  for (const std::string& line : BoardPicture(view))
    out << in << "  " << line << "\n";
  out << in
      << "                [ ] the counter placed, ( ) the other cells the last move marks, "
         "+ a marked square\n";

  out << in << "  last move     " << AtLine(view.sections.last_move_line);
  if (!view.last_move.empty()) {
    const MovePosition& first = view.last_move.front();
    // After a pass the first position is where the cursor stood, not a counter placed.
    out << ": " << (view.PassedLastTurn() ? "passed, the cursor on " : "placed at ")
        << DescribeCell(first);
    if (view.last_move.size() > 1) {
      out << "; turned";
      for (std::size_t i = 1; i < view.last_move.size(); ++i)
        out << " " << DescribeCell(view.last_move[i]);
    }
    // One position off the board is enough for the remark, which is made once.
    for (const MovePosition& position : view.last_move) {
      if (!OnBoard(position)) {
        out << " (groups off the board are not marked)";
        break;
      }
    }
  }
  out << "\n";
}

}  // namespace truv::tools
