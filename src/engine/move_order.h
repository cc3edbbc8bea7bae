#pragma once

#include <array>
#include <cstdint>

#include "engine/bits.h"

namespace truv::engine {

// How promising a square is before any search: corners first, the squares that
// give corners away last.
int SquarePriority(int square);

// Candidate moves with their sort keys, best key first after Sort. Only the
// first `size` entries are ever read; the rest stay uninitialised, since a list
// is built at every node of a search.
struct MoveList {
  std::array<int, kSquares> squares;
  std::array<std::int32_t, kSquares> keys;
  int size = 0;

  void Add(int square, std::int32_t key) {
    squares[size] = square;
    keys[size] = key;
    ++size;
  }
  // Highest key first; insertion sort, stable, for the few moves of a node.
  void Sort();
  // Moves the entry at `index` to the front, keeping the others in order.
  void Promote(int index);
};

// The moves in three groups without sorting, for nodes near the leaves:
// corners and good squares, then the rest, then those next to an empty corner.
void GroupedMoves(Bits moves, Bits empty, MoveList& list);

// The moves of a search's root by priority; among equal priorities in an order
// that the seed gives, so that the seed chooses among moves that score the same.
MoveList SeededOrder(Bits moves, std::uint64_t seed, std::uint64_t position_key);

}  // namespace truv::engine
