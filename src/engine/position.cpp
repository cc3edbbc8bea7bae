/*
 * Holds the rules of play: setting up the board, making moves and passes, and telling when a game
 * is over. Moves and passes change the position in place and then hand on the turn through
 * NextSeat, which skips seats without counters. EndOf relies on ScanMoves rather than LegalMoves,
 * and the two can differ while marks are on the board.
 */
#include "engine/position.h"

#include "engine/moves.h"

namespace truv::engine {

namespace {

void Put(Position& position, int seat, int row, int col) {
  position.counters[seat] |= BitOf(SquareOf(row, col));
}

}  // namespace

Position StartPosition(int players) {
  Position position;
  Put(position, 0, 4, 4);
  Put(position, 0, 5, 5);
  Put(position, 1, 4, 5);
  Put(position, 1, 5, 4);
  if (players >= 3) {
    Put(position, 2, 4, 3);
    Put(position, 2, 5, 6);
  }
  if (players >= 4) {
    Put(position, 3, 3, 4);
    Put(position, 3, 6, 5);
  }
  position.taking_part = (1U << players) - 1U;
  return position;
}

Bits LegalMoves(const Position& position) {
  return LegalMoves(position.Own(), position.Others());
}

namespace {

// Squares low to high - 1.
Bits SquaresFrom(int low, int high) {
  // The end of the board is handled apart because there is no bit for square kSquares. Equal
  // bounds give an empty set, as when square 0 is marked.
  const Bits below_high = high == kSquares ? kAllSquares : BitOf(high) - 1;
  return below_high & ~(BitOf(low) - 1);
}

}  // namespace

Bits ScanMoves(const Position& position, int seat) {
  const Bits own = position.counters[seat];
  const Bits other_counters = position.Occupied() & ~position.marks & ~own;
  // The squares from one mark (emptied at its visit) up to the next one are
  // visited while the marks from that next one on still stand.
  Bits standing = position.marks;
  // With marks on 10 and 20, squares 0 to 9 are tested against both, 10 to 19 against the mark on
  // 20 alone, and the rest against none. A marked square can itself be found, being empty by its
  // visit.
  Bits found = 0;
  int low = 0;
  for (;;) {
    const int high = standing == 0 ? kSquares : LowestSquare(standing);
    found |= LegalMoves(own, other_counters | standing) & SquaresFrom(low, high);
    if (standing == 0)
      return found;
    standing &= standing - 1;
    low = high;
  }
}

int NextSeat(const Position& position, int seat) {
  // The last step comes back to `seat` itself, so every other seat is tried first.
  for (int step = 1; step <= kMaxPlayers; ++step) {
    const int next = (seat + step) % kMaxPlayers;
    if (position.InPlay(next))
      return next;
  }
  return seat;
}

void PlayMove(Position& position, int square) {
  const int mover = position.to_move;
  // Must be worked out before any counters change, as it reads the board before the move.
  const Bits flips = Flips(position.Own(), position.Others(), square);
  for (int seat = 0; seat < kMaxPlayers; ++seat)
    position.counters[seat] &= ~flips;
  position.marks &= ~flips;
  position.counters[mover] |= flips | BitOf(square);
  // Comes after the captures, so that a seat that has just lost its last counter gets no turn.
  position.to_move = NextSeat(position, mover);
}

void PlayPass(Position& position) {
  position.marks = 0;
  if (LegalMoves(position) == 0)
    position.to_move = NextSeat(position, position.to_move);
}

GameEnd EndOf(const Position& position) {
  int players_on_board = 0;
  for (const Bits counters : position.counters)
    players_on_board += counters != 0;
  // Tested before the full board, so a board filled by one player's counters alone ends as
  // kOnePlayerLeft.
  if (players_on_board == 1)
    return GameEnd::kOnePlayerLeft;
  if (position.Occupied() == kAllSquares)
    return GameEnd::kBoardFull;
  for (int seat = 0; seat < kMaxPlayers; ++seat) {
    if (position.InPlay(seat) && ScanMoves(position, seat) != 0)
      return GameEnd::kNone;
  }
  return GameEnd::kBlocked;
}

}  // namespace truv::engine
