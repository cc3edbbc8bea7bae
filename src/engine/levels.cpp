/*
 * Turns a level into a move for the seat to move. ChooseMoveWith finds the legal moves and the
 * level's limits, then tries in order: a random blunder, the greedy move when the depth is 0, and
 * otherwise the search for two or for several players. The random draw and the greedy tie-breaks
 * come from the seed and the position, and nothing is remembered here between calls.
 */
#include "engine/levels.h"

#include <algorithm>

#include "engine/moves.h"

namespace truv::engine {

namespace {

int SeatsInPlay(const Position& position) {
  int seats = 0;
  for (int seat = 0; seat < kMaxPlayers; ++seat)
    seats += position.InPlay(seat);
  return seats;
}

// Counters of seats that take no part would stand on the board like marks that
// never clear; such tables go to the search of several players.
bool IsDuel(const Position& position) {
  int on_board = 0;
  for (int seat = 0; seat < kMaxPlayers; ++seat)
    on_board += position.counters[seat] != 0;
  return SeatsInPlay(position) == 2 && on_board == 2;
}

std::uint64_t PositionKey(const Position& position) {
  return HashDuel(position.counters[0] ^ (position.counters[2] << 1),
                  position.counters[1] ^ (position.counters[3] << 1),
                  position.marks ^ static_cast<Bits>(position.to_move));
}

// Needs at least one move, since the count is the divisor. Dropping the lowest move `index` times
// leaves the chosen one lowest: with 5 moves, a draw of 17 gives index 2, the third lowest square.
int RandomMove(Bits moves, std::uint64_t draw) {
  int index = static_cast<int>(draw % static_cast<std::uint64_t>(Count(moves)));
  for (; index > 0; --index)
    moves &= moves - 1;
  return LowestSquare(moves);
}

// Two players: deeper searches and a longer exact ending at each level.
Level DuelLevel(int level) {
  switch (level) {
    case 1:
      return {{0, 0, 0}, 30};
    case 2:
      return {{1, 6, 200'000}, 0};
    case 3:
      return {{3, 10, 400'000}, 0};
    case 4:
      return {{6, 12, 600'000}, 0};
    default:
      return {{30, 16, 3'000'000}, 0};
  }
}

// Three and four players, as measured in matches: a best-reply search beyond
// five plies (four with four players) played no better here.
Level TableLevel(int level, int players_in_play) {
  switch (level) {
    case 1:
      return {{0, 0, 0}, 30};
    case 2:
      return {{0, 0, 0}, 0};
    case 3:
      return {{1, 0, 100'000}, 20};
    case 4:
      return {{1, 0, 100'000}, 0};
    default:
      return {{players_in_play >= 4 ? 4 : 5, 0, 3'000'000}, 0};
  }
}

}  // namespace

Level LevelSettings(int level, int players_in_play) {
  const int clamped = std::clamp(level, kLowestLevel, kHighestLevel);
  return players_in_play <= 2 ? DuelLevel(clamped) : TableLevel(clamped, players_in_play);
}

int GreedyMove(const Position& position, std::uint64_t seed) {
  const std::uint64_t key = PositionKey(position);
  int best = kPass;
  std::int64_t best_key = 0;
  for (Bits moves = LegalMoves(position); moves != 0; moves &= moves - 1) {
    const int square = LowestSquare(moves);
    // The number of turned squares fills the bits from 32 up and the tie-break, cut to 31 bits,
    // stays below them, so the seed decides only between moves that turn equally many.
    const std::int64_t move_key =
        (static_cast<std::int64_t>(Count(Flips(position.Own(), position.Others(), square))) << 32) |
        static_cast<std::int64_t>(TieBreak(seed, key, square) >> 33);
    if (best == kPass || move_key > best_key) {
      best = square;
      best_key = move_key;
    }
  }
  return best;
}

SearchOutcome ChooseMoveWith(const Position& position, int level, std::uint64_t seed,
                             TranspositionTable& table, TableStrategy strategy) {
  const Bits moves = LegalMoves(position);
  SearchOutcome outcome;
  if (moves == 0)
    return outcome;
  const Level settings = LevelSettings(level, SeatsInPlay(position));
  // kSquares lies past the last square, so no move's own tie-break is asked for with the same
  // arguments.
  const std::uint64_t draw = TieBreak(seed, PositionKey(position), kSquares);
  // The last two digits decide on a blunder and the remaining ones pick the move, which keeps the
  // two choices apart. At 30 percent a draw of 1712 blunders, as 12 is below 30, and hands 17 to
  // RandomMove.
  if (draw % 100 < static_cast<std::uint64_t>(settings.blunder_percent)) {
    outcome.square = RandomMove(moves, draw / 100);
    outcome.nodes = 1;
    return outcome;
  }
  if (settings.limits.max_depth == 0) {
    outcome.square = GreedyMove(position, seed);
    outcome.nodes = 1;
    return outcome;
  }
  // Two seats in play beside leftover counters of a third still get the duel limits above, but go
  // to SearchTable, which does not read exact_empties.
  if (IsDuel(position))
    return SearchDuel(position, settings.limits, seed, table);
  return SearchTable(position, settings.limits, seed, strategy);
}

SearchOutcome ChooseMove(const Position& position, int level, std::uint64_t seed,
                         TranspositionTable& table) {
  return ChooseMoveWith(position, level, seed, table, kTableStrategy);
}

}  // namespace truv::engine
