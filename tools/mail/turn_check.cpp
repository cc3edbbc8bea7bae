/*
 * Judges whether one mailed turn may follow the last turn carried for its game, by replaying the
 * marked move on the earlier board and comparing the results. TurnRefusal checks the new text's
 * own form first, since the comparison that follows uses its mover's slot as a player number. The
 * checks then run from game and move number to mover and board, and the first that fails supplies
 * the message. AnswersGame, SameGame and MoveNumberOf instead cut single header lines out of the
 * raw text.
 */
#include "tools/mail/turn_check.h"

#include <algorithm>
#include <filesystem>

#include "game/board.h"
#include "mail/game_text.h"
#include "rules/board.h"
#include "rules/capture.h"
#include "rules/legal_moves.h"
#include "tools/common/dos_bytes.h"
#include "tools/common/tool_run.h"
#include "tools/mail/game_view.h"
#include "ui/text.h"

namespace truv::tools {

namespace {

GameView Read(std::string_view text) {
  return ReadGameView(text);
}

// Line n (from 1) of a game text as the game splits it at ":"; empty past the last.
// The header lines need no full reading of the text.
std::string_view HeaderLine(std::string_view text, int n) {
  text = WithoutTrailingFill(text);
  // Each pass drops one line with its colon: for n = 3, "a:b:c:d" shrinks to "c:d", and the final
  // cut leaves "c".
  for (int line = 1; line < n; ++line) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
      return {};
    text.remove_prefix(colon + 1);
  }
  return text.substr(0, text.find(':'));
}

std::string MoverOf(const GameView& view) {
  return view.messages.empty() ? std::string() : std::string(TrimRight(view.messages[0].sender));
}

std::string Cell(const MovePosition& cell) {
  return std::to_string(cell.row) + "," + std::to_string(cell.col);
}

std::string GameOf(const GameView& view) {
  return "game " + Printable(view.game_id);
}

std::optional<std::string> FormRefusal(const GameView& turn) {
  if (turn.game_id.empty())
    return "the text names no game (line 4 is empty)";
  if (turn.turn_letter != "P" && turn.turn_letter != "R")
    return "the turn letter " + Quoted(turn.turn_letter) + " is not P or R";
  if (turn.players.size() < 2)
    return "the text names fewer than two players";
  if (turn.sections.board_line == 0)
    return "the text holds no board";
  // Slot 0 means no such player. The last turn gets no such check, so FollowRefusal allows for a
  // last mover of 0.
  if (turn.SlotOf(MoverOf(turn)) == 0)
    return "the mover " + Quoted(MoverOf(turn)) + " is not a player of the game";
  return std::nullopt;
}

bool IsSameGame(const GameView& one, const GameView& other) {
  return !one.game_id.empty() && one.game_id == other.game_id && one.start_date == other.start_date;
}

bool SamePlayers(const GameView& one, const GameView& other) {
  for (int slot = 1; slot <= 4; ++slot) {
    if (TrimRight(one.game.PlayerName[slot]) != TrimRight(other.game.PlayerName[slot]))
      return false;
  }
  return true;
}

std::optional<std::string> PassRefusal(const Board& board, const GameView& turn, int mover) {
  if (CanMove(board, mover))
    return Quoted(MoverOf(turn)) + " could move, but the board is unchanged as after a pass";
  // One mark alone is let through, because the first entry is a placed move and only those after
  // it name turned counters.
  if (turn.last_move.size() > 1)
    return "the last-move marks name turned counters, but the board is unchanged";
  return std::nullopt;
}

std::optional<std::string> MoveRefusal(const Board& board, const GameView& turn, int mover) {
  if (turn.last_move.empty())
    return "the board has changed, but the last-move marks name no move";
  const MovePosition placed = turn.last_move.front();
  // The search gets its own copy, so the replay below starts from the board exactly as the last
  // turn left it.
  Board scanned = board;
  const std::vector<Square> legal = FindLegalMoves(scanned, mover).squares;
  // Square takes the column first and MovePosition the row: row 3, column 5 is Square{5, 3}.
  // Swapped, the mirrored square would be tested.
  if (std::find(legal.begin(), legal.end(), Square{placed.col, placed.row}) == legal.end())
    return "the marked move " + Cell(placed) + " is not a legal move of " + Quoted(MoverOf(turn));
  Board after = board;
  const Capture capture = CaptureFrom(after, mover, placed.row, placed.col);
  after.Set(placed.row, placed.col, CounterOf(mover));
  const Board shown = BoardOf(turn.game);
  for (int row = 1; row <= kBoardSide; ++row) {
    for (int col = 1; col <= kBoardSide; ++col) {
      if (after.At(row, col) != shown.At(row, col))
        return "the board is not the one that the move at " + Cell(placed) + " makes (square " +
               Cell({row, col}) + " differs)";
    }
  }
  std::vector<MovePosition> turned;
  for (const Square& square : capture.flips)
    turned.push_back({square.row, square.col});
  // Length and order count too: a missing, extra or reordered mark refuses the turn. Skipping the
  // first mark is valid because an empty list was refused above.
  if (!std::equal(turned.begin(), turned.end(), turn.last_move.begin() + 1, turn.last_move.end()))
    return "the last-move marks do not name the counters that the move at " + Cell(placed) +
           " turns";
  return std::nullopt;
}

std::optional<std::string> FollowRefusal(const GameView& last, const GameView& turn) {
  if (!IsSameGame(last, turn))
    return "it is " + GameOf(turn) + " of " + Printable(turn.start_date) + ", not " + GameOf(last) +
           " of " + Printable(last.start_date);
  const long long last_move = ReadNumber(last.move_counter);
  const long long move = ReadNumber(turn.move_counter);
  if (last.turn_letter == "R")
    return GameOf(last) + " has ended (move " + std::to_string(last_move) + " showed the results)";
  if (!SamePlayers(last, turn))
    return "its players are not the players of " + GameOf(last);
  // The number test below would refuse this as well, but a repeated move deserves its own message.
  // A results turn is left out, since it rightly keeps the last number.
  if (turn.turn_letter == "P" && move == last_move)
    return "move " + std::to_string(move) + " of " + GameOf(turn) +
           " was carried already: this is a second, different move " + std::to_string(move);
  // After move 12, a P turn must be move 13 and an R turn move 12.
  const long long expected = turn.turn_letter == "P" ? last_move + 1 : last_move;
  if (move != expected)
    return "move " + std::to_string(move) + " does not follow move " + std::to_string(last_move) +
           " (the next is " + std::to_string(expected) + ")";
  const int last_mover = last.SlotOf(MoverOf(last));
  // When the last mover cannot be placed, the turn order is unknown and goes unchecked; the move
  // must still be legal for the turn's own mover.
  const int expected_mover = last_mover == 0 ? 0 : NextPlayer(last.game, last_mover);
  const int mover = turn.SlotOf(MoverOf(turn));
  if (expected_mover != 0 && mover != expected_mover)
    return "it was " + Quoted(TrimRight(last.game.PlayerName[expected_mover])) + "'s turn, not " +
           Quoted(MoverOf(turn)) + "'s";
  const Board board = BoardOf(last.game);
  if (board == BoardOf(turn.game))
    return PassRefusal(board, turn, mover);
  return MoveRefusal(board, turn, mover);
}

}  // namespace

std::optional<std::string> TurnRefusal(std::optional<std::string_view> last_turn,
                                       std::string_view turn) {
  const GameView view = Read(turn);
  if (std::optional<std::string> refusal = FormRefusal(view))
    return refusal;
  if (!last_turn)
    return std::nullopt;
  return FollowRefusal(Read(*last_turn), view);
}

bool AnswersGame(std::string_view incoming, std::string_view turn, char mode_flag) {
  if (mode_flag != 'P' && mode_flag != 'R')
    return false;
  if (!SameGame(incoming, turn))
    return false;
  // For incoming move 7, flag P needs a turn numbered 8 and flag R one numbered 7.
  const long long next = MoveNumberOf(incoming) + (mode_flag == 'P' ? 1 : 0);
  return MoveNumberOf(turn) == next;
}

bool SameGame(std::string_view one, std::string_view other) {
  // An empty identifier matches nothing, not even another empty one.
  const std::string_view id = HeaderLine(one, 4);
  return !id.empty() && id == HeaderLine(other, 4) && HeaderLine(one, 3) == HeaderLine(other, 3);
}

long long MoveNumberOf(std::string_view text) {
  return ReadNumber(HeaderLine(text, 5));
}

}  // namespace truv::tools
