/*
 * Orders moves before they are searched, from square priorities worked out at compile time.
 * SeededOrder sorts fully, with ties broken by the seed, for a root whose best move Promote can
 * later bring to the front. GroupedMoves avoids the sort and only deals the moves into three
 * groups.
 */
#include "engine/move_order.h"

#include "engine/search.h"

namespace truv::engine {

namespace {

// One quarter of the board, mirrored to the others: row by row from the corner.
constexpr std::array<int, 16> kQuarterPriority = {
    90,  -20, 10, 5,   //
    -20, -40, -2, -2,  //
    10,  -2,  2,  1,   //
    5,   -2,  1,  0,
};

constexpr std::array<int, kSquares> PriorityTable() {
  std::array<int, kSquares> table{};
  for (int square = 0; square < kSquares; ++square) {
    int row = RowOf(square) - 1;
    int col = ColOf(square) - 1;
    // Folds the far half onto the near one: index 7 becomes 0 and 4 becomes 3, so all four corners
    // read the same entry.
    if (row > 3)
      row = 7 - row;
    if (col > 3)
      col = 7 - col;
    table[square] = kQuarterPriority[row * 4 + col];
  }
  return table;
}

constexpr std::array<int, kSquares> kPriority = PriorityTable();

constexpr Bits GoodSquares() {
  Bits good = 0;
  for (int square = 0; square < kSquares; ++square) {
    // Admits the corners (90) and the edge squares rated 10 or 5; the best inner square has only
    // 2.
    if (kPriority[square] >= 5)
      good |= BitOf(square);
  }
  return good;
}

constexpr Bits kGoodSquares = GoodSquares();

}  // namespace

int SquarePriority(int square) {
  return kPriority[square];
}

void GroupedMoves(Bits moves, Bits empty, MoveList& list) {
  // Once a corner is taken, its neighbours are no longer held back and fall into the middle group.
  const Bits risky = Neighbourhood(kCorners & empty) & ~kCorners;
  const Bits groups[] = {moves & kGoodSquares, moves & ~kGoodSquares & ~risky,
                         moves & ~kGoodSquares & risky};
  list.size = 0;
  for (Bits group : groups) {
    for (; group != 0; group &= group - 1)
      list.Add(LowestSquare(group), 0);
  }
}

MoveList SeededOrder(Bits moves, std::uint64_t seed, std::uint64_t position_key) {
  MoveList list;
  for (; moves != 0; moves &= moves - 1) {
    const int square = LowestSquare(moves);
    const std::uint64_t tie_break = TieBreak(seed, position_key, square);
    // The tie-break keeps 20 bits, so it stays below 1 << 20, the distance between neighbouring
    // priorities, and can never lift a move past a better square.
    list.Add(square,
             SquarePriority(square) * (1 << 20) + static_cast<std::int32_t>(tie_break >> 44));
  }
  list.Sort();
  return list;
}

void MoveList::Sort() {
  for (int i = 1; i < size; ++i) {
    const int square = squares[i];
    const std::int32_t key = keys[i];
    int j = i;
    // The strict comparison keeps entries with equal keys in the order they were added.
    for (; j > 0 && keys[j - 1] < key; --j) {
      squares[j] = squares[j - 1];
      keys[j] = keys[j - 1];
    }
    squares[j] = square;
    keys[j] = key;
  }
}

void MoveList::Promote(int index) {
  const int square = squares[index];
  const std::int32_t key = keys[index];
  for (int j = index; j > 0; --j) {
    squares[j] = squares[j - 1];
    keys[j] = keys[j - 1];
  }
  squares[0] = square;
  keys[0] = key;
}

}  // namespace truv::engine
