/*
 * Converts a Position to one line of text and back. ParseBoard checks the length and the
 * separators and leaves each cell to PutSquare; one bad character rejects the whole board. The
 * text holds squares only, so the number of players and the player to move must be supplied again
 * when it is parsed.
 */
#include "engine/board_text.h"

namespace truv::engine {

namespace {

constexpr int kRowLength = 8;
// 64 squares and 7 separators make 71 characters.
constexpr std::size_t kTextLength = 8 * kRowLength + 7;

bool PutSquare(Position& position, int square, char cell, int players) {
  if (cell == '.')
    return true;
  if (cell == '5') {
    position.marks |= BitOf(square);
    return true;
  }
  // With two players a "3" is refused here, as is any character that is not a digit.
  const int player = cell - '0';
  if (player < 1 || player > players)
    return false;
  position.counters[player - 1] |= BitOf(square);
  return true;
}

}  // namespace

std::optional<Position> ParseBoard(std::string_view rows, int players, int to_move_player) {
  if (players < 2 || players > kMaxPlayers || to_move_player < 1 || to_move_player > players ||
      rows.size() != kTextLength)
    return std::nullopt;
  Position position;
  // Seats fill from bit 0: three players give 0b111.
  position.taking_part = (1U << players) - 1U;
  position.to_move = to_move_player - 1;
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const bool separator = index % (kRowLength + 1) == kRowLength;
    if (separator != (rows[index] == '/'))
      return std::nullopt;
    if (separator)
      continue;
    // Leaves the separators out of the count: index 10 gives 1 * 8 + 1 = 9, row 2, column 2.
    const int square =
        static_cast<int>(index / (kRowLength + 1) * kRowLength + index % (kRowLength + 1));
    if (!PutSquare(position, square, rows[index], players))
      return std::nullopt;
  }
  return position;
}

std::string FormatBoard(const Position& position) {
  std::string text;
  for (int square = 0; square < kSquares; ++square) {
    if (square > 0 && square % kRowLength == 0)
      text += '/';
    char cell = '.';
    if (position.marks & BitOf(square))
      cell = '5';
    for (int seat = 0; seat < kMaxPlayers; ++seat) {
      if (position.counters[seat] & BitOf(square))
        cell = static_cast<char>('1' + seat);
    }
    text += cell;
  }
  return text;
}

}  // namespace truv::engine
