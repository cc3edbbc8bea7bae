#pragma once

#include <array>

#include "engine/bits.h"

namespace truv::engine {

constexpr int kMaxPlayers = 4;

// A table of up to four players: seat s holds player s + 1. Marked squares are
// nobody's: they capture like another player's counter and a pass clears them.
struct Position {
  std::array<Bits, kMaxPlayers> counters{};
  Bits marks = 0;
  int to_move = 0;           // the seat to move
  unsigned taking_part = 0;  // one bit per seat

  Bits Occupied() const { return counters[0] | counters[1] | counters[2] | counters[3] | marks; }
  Bits Own() const { return counters[to_move]; }
  Bits Others() const { return Occupied() & ~counters[to_move]; }
  bool TakesPart(int seat) const { return (taking_part >> seat) & 1U; }
  // Taking part and still on the board: only such seats are given a turn.
  bool InPlay(int seat) const { return TakesPart(seat) && counters[seat] != 0; }
  friend bool operator==(const Position&, const Position&) = default;
};

enum class GameEnd { kNone, kOnePlayerLeft, kBoardFull, kBlocked };

// The starting counters of a game of 2, 3 or 4 players, player 1 to move.
Position StartPosition(int players);

Bits LegalMoves(const Position& position);
// The squares the game's legal-move scan finds for the seat. The scan visits
// the squares row by row and empties each marked square just before its visit,
// so lines from a square may still run over the marks that lie after it.
Bits ScanMoves(const Position& position, int seat);
// The next seat after `seat` that is in play; `seat` itself when no other is.
int NextSeat(const Position& position, int seat);

// Places the mover's counter on a legal square, turns the captured squares and
// gives the turn to the next seat in play.
void PlayMove(Position& position, int square);
// The pass of a mover without a legal move: the scan that accepts it clears the
// marked squares; if that opens a move, the mover must still move.
void PlayPass(Position& position);

// How the game stands after a move: one player's counters alone on the board,
// no empty square, or no scan finding a move for anybody in play.
GameEnd EndOf(const Position& position);

}  // namespace truv::engine
