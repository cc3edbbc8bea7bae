#pragma once

#include <bit>
#include <cstdint>

namespace truv::engine {

// One bit per square: bit (row - 1) * 8 + (col - 1), row 1 at the top.
using Bits = std::uint64_t;

constexpr int kSquares = 64;
constexpr Bits kAllSquares = ~Bits{0};
constexpr Bits kColumn1 = 0x0101010101010101ULL;
constexpr Bits kColumn8 = 0x8080808080808080ULL;
constexpr Bits kCorners = 0x8100000000000081ULL;

constexpr int SquareOf(int row, int col) {
  return (row - 1) * 8 + (col - 1);
}
constexpr int RowOf(int square) {
  return square / 8 + 1;
}
constexpr int ColOf(int square) {
  return square % 8 + 1;
}
constexpr Bits BitOf(int square) {
  return Bits{1} << square;
}
constexpr int Count(Bits bits) {
  return std::popcount(bits);
}
constexpr int LowestSquare(Bits bits) {
  return std::countr_zero(bits);
}

// The eight neighbours' directions; a shift drops what would leave the board.
enum class Direction {
  kWest,
  kEast,
  kSouth,
  kNorth,
  kNorthWest,
  kSouthWest,
  kNorthEast,
  kSouthEast
};

template <Direction direction>
constexpr Bits Shift(Bits bits) {
  if constexpr (direction == Direction::kWest)
    return (bits >> 1) & ~kColumn8;
  else if constexpr (direction == Direction::kEast)
    return (bits << 1) & ~kColumn1;
  else if constexpr (direction == Direction::kSouth)
    return bits << 8;
  else if constexpr (direction == Direction::kNorth)
    return bits >> 8;
  else if constexpr (direction == Direction::kNorthWest)
    return (bits >> 9) & ~kColumn8;
  else if constexpr (direction == Direction::kSouthWest)
    return (bits << 7) & ~kColumn8;
  else if constexpr (direction == Direction::kNorthEast)
    return (bits >> 7) & ~kColumn1;
  else
    return (bits << 9) & ~kColumn1;
}

// The given squares and every square next to one of them.
constexpr Bits Neighbourhood(Bits bits) {
  const Bits sideways = Shift<Direction::kWest>(bits) | Shift<Direction::kEast>(bits) | bits;
  return sideways | Shift<Direction::kNorth>(sideways) | Shift<Direction::kSouth>(sideways);
}

}  // namespace truv::engine
