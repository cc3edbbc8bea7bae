#include "mail/game_text.h"

#include <algorithm>
#include <array>

#include "mail/mail_state.h"
#include "ui/text.h"

namespace truv {

namespace {

// Far beyond any count or counter a game can reach, and safe to add and multiply.
constexpr std::int64_t kNumberLimit = 1'000'000'000'000;
constexpr int kBoardCellLines = 64;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::int64_t AppendDigit(std::int64_t value, char digit) {
  return std::min(kNumberLimit, value * 10 + (digit - '0'));
}

bool IsMessageSectionLine(std::string_view line) {
  return line.size() > 4 && line.substr(0, 4) == "MESS";
}

bool Contains(std::string_view line, std::string_view word) {
  return line.find(word) != std::string_view::npos;
}

bool IsPlayerSectionLine(std::string_view line) {
  return Contains(line, "PLAY=");
}

// The first line from first_line on that satisfies the test; 0 when none does.
template <typename Test>
int FirstLine(GameLines lines, std::int64_t first_line, Test test) {
  for (std::int64_t n = std::max<std::int64_t>(first_line, 1); n <= LineCount(lines); ++n) {
    if (test(LineOf(lines, static_cast<int>(n))))
      return static_cast<int>(n);
  }
  return 0;
}

// The leading number of a group half: a non-digit ends it, no digit gives 0.
int LeadingDigits(std::string_view text) {
  int value = 0;
  for (const char c : text) {
    if (!IsDigit(c))
      break;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string WithoutColons(std::string_view value) {
  std::string line(value);
  std::replace(line.begin(), line.end(), ':', ';');
  return line;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0)
      text += ':';
    text += lines[i];
  }
  return text;
}

// The message lines start at line 7 in every text this system writes: lines 1 and 2
// come from the mail program and may read like anything.
constexpr int kFirstMessageSectionLine = 7;

// The count after "MESS=" is believed when the player section follows its blocks.
// A copy that writes the player count there claims more blocks than it wrote when a
// middle slot is blank; then, as every block is sent by the mover, the blocks run on
// while their sender lines name the sender of the first.
std::int64_t MessageBlocks(GameLines lines, int message_line) {
  const std::int64_t claimed = ReadDigits(LineOf(lines, message_line));
  if (FirstLine(lines, FirstLineOfBlock(message_line, kMessageBlockLines, claimed + 1),
                IsPlayerSectionLine) > 0)
    return claimed;
  const std::string_view sender = LineOf(lines, message_line + 1);
  std::int64_t blocks = 0;
  for (std::int64_t sender_line = FirstLineOfBlock(message_line, kMessageBlockLines, 1);
       blocks < claimed && sender_line <= LineCount(lines); sender_line += kMessageBlockLines) {
    if (LineOf(lines, static_cast<int>(sender_line)) != sender)
      break;
    ++blocks;
  }
  return blocks;
}

// Hands line n of the text to take, for n from 1 to at most kGameRecordLines;
// returns the number of lines.
template <typename Take>
int ForEachGameLine(std::string_view text, Take take) {
  int count = 0;
  while (true) {
    const std::size_t colon = text.find(':');
    take(++count, text.substr(0, colon));
    if (colon == std::string_view::npos || count == kGameRecordLines)
      return count;
    text.remove_prefix(colon + 1);
  }
}

}  // namespace

std::vector<std::string> SplitGameLines(std::string_view text) {
  std::vector<std::string> lines;
  const auto colons = static_cast<std::size_t>(std::count(text.begin(), text.end(), ':'));
  lines.reserve(std::min(colons + 1, static_cast<std::size_t>(kGameRecordLines)));
  ForEachGameLine(text, [&](int, std::string_view line) { lines.emplace_back(line); });
  return lines;
}

int LineCount(GameLines lines) {
  return static_cast<int>(lines.size());
}

std::string_view LineOf(GameLines lines, int line_no) {
  if (line_no < 1 || line_no > LineCount(lines))
    return {};
  return lines[static_cast<std::size_t>(line_no - 1)];
}

// Straight into the GameRecord's lines, which keep their room for the next text.
void SplitGameText(MailState& mail, std::string_view text) {
  const int count = ForEachGameLine(text, [&](int n, std::string_view line) {
    mail.GameRecord[static_cast<std::size_t>(n)].assign(line);
  });
  mail.GameRecord[0].clear();
  for (int n = count + 1; n <= kGameRecordLines; ++n)
    mail.GameRecord[static_cast<std::size_t>(n)].clear();
  mail.GameRecordLineCount = count;
}

GameLines GameLinesOf(const MailState& mail) {
  const int count = std::clamp(mail.GameRecordLineCount, 0, kGameRecordLines);
  return GameLines(mail.GameRecord).subspan(1, static_cast<std::size_t>(count));
}

std::string_view GameLine(const MailState& mail, int line_no) {
  return LineOf(GameLinesOf(mail), line_no);
}

std::int64_t ReadDigits(std::string_view text) {
  std::int64_t value = 0;
  for (const char c : text) {
    if (IsDigit(c))
      value = AppendDigit(value, c);
  }
  return value;
}

std::int64_t ReadNumber(std::string_view text) {
  text = TrimLeft(text);
  std::int64_t value = 0;
  std::size_t i = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i)
    value = AppendDigit(value, text[i]);
  const bool rounds_up =
      i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1]) && text[i + 1] >= '5';
  return rounds_up ? std::min(kNumberLimit, value + 1) : value;
}

std::vector<MovePosition> ReadMovePositions(std::string_view line) {
  constexpr std::size_t kFirstGroup = 9;  // just after "LASTMOVE="
  std::vector<MovePosition> positions;
  for (std::size_t at = kFirstGroup; at < line.size(); at += 4) {
    const std::string_view group = line.substr(at, 4);
    positions.push_back({LeadingDigits(group.substr(0, 2)),
                         LeadingDigits(group.size() > 2 ? group.substr(2) : std::string_view{})});
  }
  return positions;
}

bool HasPassMarker(std::string_view text) {
  return Trim(text).substr(0, sizeof kPassMarker - 1) == kPassMarker;
}

GameTextSections FindSections(const MailState& mail) {
  return FindSections(GameLinesOf(mail));
}

GameTextSections FindSections(GameLines lines) {
  GameTextSections found;
  std::int64_t next_line = kFirstMessageSectionLine;
  found.message_line = FirstLine(lines, next_line, IsMessageSectionLine);
  if (found.message_line > 0) {
    found.message_blocks = MessageBlocks(lines, found.message_line);
    next_line = FirstLineOfBlock(found.message_line, kMessageBlockLines, found.message_blocks + 1);
  }
  found.player_line = FirstLine(lines, next_line, IsPlayerSectionLine);
  if (found.player_line > 0) {
    found.player_count = ReadDigits(LineOf(lines, found.player_line));
    next_line = FirstLineOfBlock(found.player_line, kPlayerBlockLines, found.player_count + 1);
  }
  found.board_line =
      FirstLine(lines, next_line, [](std::string_view line) { return Contains(line, "GAME="); });
  if (found.board_line > 0)
    next_line = found.board_line + kBoardCellLines;
  found.last_move_line = FirstLine(
      lines, next_line, [](std::string_view line) { return Contains(line, "LASTMOVE="); });
  return found;
}

std::string ComposeGameText(const OutgoingText& outgoing) {
  std::vector<std::string> lines = {outgoing.line1,   outgoing.line2,        outgoing.start_date,
                                    outgoing.game_id, outgoing.move_counter, outgoing.turn_letter};
  const std::string sender(TrimRight(outgoing.sender));
  lines.push_back("MESS=" + std::to_string(outgoing.messages.size()));
  for (const OutgoingMessage& message : outgoing.messages) {
    lines.push_back(sender);
    lines.emplace_back(TrimRight(message.recipient));
    lines.push_back(PadRight(message.text, kMessageTextLength));
  }
  lines.push_back("PLAY=" + std::to_string(outgoing.players.size()));
  for (const OutgoingPlayer& player : outgoing.players) {
    lines.emplace_back(TrimRight(player.name));
    lines.emplace_back(1, player.entered_flag == 'Y' ? 'Y' : 'N');
  }
  const std::string cells = PadRight(outgoing.board_cells, kBoardCellLines);
  for (int i = 0; i < kBoardCellLines; ++i) {
    const char cell = cells[static_cast<std::size_t>(i)];
    const std::string value(1, cell >= '1' && cell <= '5' ? cell : '0');
    lines.push_back(i == 0 ? "GAME=" + value : value);
  }
  std::string last_move = "LASTMOVE=";
  for (const MovePosition& position : outgoing.move_positions) {
    last_move += TwoDigits(position.row) + TwoDigits(position.col);
  }
  lines.push_back(last_move);
  lines.emplace_back("STOP");
  for (std::string& line : lines)
    line = WithoutColons(line);

  std::size_t length = Join(lines).size();
  for (const std::size_t carried : {0u, 1u, 2u, 3u, 4u}) {
    if (length <= kGameTextLength)
      break;
    const std::size_t cut = std::min(length - kGameTextLength, lines[carried].size());
    lines[carried].resize(lines[carried].size() - cut);
    length -= cut;
  }
  return Join(lines);
}

}  // namespace truv
