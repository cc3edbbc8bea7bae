#include "engine/evaluation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "engine/moves.h"

namespace truv::engine {

namespace {

// The squares diagonally next to a corner, and beside a corner on an edge.
constexpr Bits kXSquares = 0x0042000000004200ULL;
constexpr Bits kCSquares = 0x4281000000008142ULL;

struct Weights {
  int mobility;
  int frontier;
  int corner;
  int x_square;
  int c_square;
  int stable;
  int counters;
  int parity;
};

// Early, middle and late game: mobility rules early, counters and stability late.
constexpr Weights kOpening{90, 30, 800, 300, 100, 150, 0, 0};
constexpr Weights kMiddle{70, 25, 800, 250, 90, 180, 5, 40};
constexpr Weights kEnding{40, 10, 700, 150, 60, 200, 30, 80};

const Weights& WeightsFor(int empties) {
  if (empties > 40)
    return kOpening;
  if (empties > 18)
    return kMiddle;
  return kEnding;
}

// The stable counters of one edge, its eight squares as the bits of a byte
// with the corners at bits 0 and 7: all of a full edge, else the runs that
// start at a held corner.
constexpr std::uint8_t StableOfEdge(unsigned own, unsigned occupied) {
  if (occupied == 0xFF)
    return static_cast<std::uint8_t>(own);
  unsigned stable = 0;
  for (int bit = 0; bit < 8 && ((own >> bit) & 1U); ++bit)
    stable |= 1U << bit;
  for (int bit = 7; bit >= 0 && ((own >> bit) & 1U); --bit)
    stable |= 1U << bit;
  return static_cast<std::uint8_t>(stable);
}

// Indexed by own * 256 + occupied.
const std::array<std::uint8_t, 256 * 256>& EdgeTable() {
  static const std::array<std::uint8_t, 256 * 256> table = [] {
    std::array<std::uint8_t, 256 * 256> built{};
    for (unsigned own = 0; own < 256; ++own) {
      for (unsigned occupied = 0; occupied < 256; ++occupied)
        built[own * 256 + occupied] = StableOfEdge(own, occupied);
    }
    return built;
  }();
  return table;
}

// Column 1 of `bits` as a byte, its corners at bits 0 and 7.
constexpr unsigned Column1Byte(Bits bits) {
  return static_cast<unsigned>(((bits & kColumn1) * 0x0102040810204080ULL) >> 56);
}

int StableOnEdge(unsigned own, unsigned occupied, unsigned squares) {
  return std::popcount(static_cast<unsigned>(EdgeTable()[own * 256 + occupied]) & squares);
}

// X and C squares only hurt while their corner is empty.
Bits DangerousNear(Bits empty_corners, Bits squares) {
  return squares & Neighbourhood(empty_corners);
}

int Clamp(int score) {
  return std::clamp(score, -kEvaluationLimit, kEvaluationLimit);
}

}  // namespace

int FinalScore(int counter_difference) {
  if (counter_difference > 0)
    return kWinScore + counter_difference;
  if (counter_difference < 0)
    return -kWinScore + counter_difference;
  return 0;
}

int StableEdgeCount(Bits own, Bits occupied) {
  if ((occupied & kCorners) == 0)
    return 0;
  constexpr unsigned kWholeEdge = 0xFF;
  constexpr unsigned kWithoutCorners = 0x7E;
  return StableOnEdge(own & 0xFF, occupied & 0xFF, kWholeEdge) +
         StableOnEdge(own >> 56, occupied >> 56, kWholeEdge) +
         StableOnEdge(Column1Byte(own), Column1Byte(occupied), kWithoutCorners) +
         StableOnEdge(Column1Byte(own >> 7), Column1Byte(occupied >> 7), kWithoutCorners);
}

int EvaluateDuel(Bits own, Bits opp, Bits marks, Bits own_moves) {
  const Bits occupied = own | opp | marks;
  const Bits empty = ~occupied;
  const int empties = Count(empty);
  const Weights& w = WeightsFor(empties);
  const Bits frontier = Neighbourhood(empty);
  const Bits empty_corners = kCorners & empty;
  const Bits x_danger = DangerousNear(empty_corners, kXSquares);
  const Bits c_danger = DangerousNear(empty_corners, kCSquares);
  int score = w.mobility * (Count(own_moves) - Count(LegalMoves(opp, own | marks)));
  score -= w.frontier * (Count(own & frontier) - Count(opp & frontier));
  score += w.corner * (Count(own & kCorners) - Count(opp & kCorners));
  score -= w.x_square * (Count(own & x_danger) - Count(opp & x_danger));
  score -= w.c_square * (Count(own & c_danger) - Count(opp & c_danger));
  score += w.stable * (StableEdgeCount(own, occupied) - StableEdgeCount(opp, occupied));
  score += w.counters * (Count(own) - Count(opp));
  if (empties % 2 == 1)
    score += w.parity;
  return Clamp(score);
}

// Measured against the two-player terms in games of three and four: mobility
// and frontier mislead there, where any mix of others' counters is captured;
// counters, corners and the edges they anchor decide.
int EvaluateTable(const Position& position, int seat) {
  constexpr int kCounter = 100, kCorner = 800, kStable = 200, kXSquare = 300, kCSquare = 100;
  const Bits occupied = position.Occupied();
  const Bits empty_corners = kCorners & ~occupied;
  const Bits x_danger = DangerousNear(empty_corners, kXSquares);
  const Bits c_danger = DangerousNear(empty_corners, kCSquares);
  auto value_of = [&](int s) {
    const Bits own = position.counters[s];
    if (own == 0)
      return -kEvaluationLimit / 2;
    return kCounter * Count(own) + kCorner * Count(own & kCorners) +
           kStable * StableEdgeCount(own, occupied) - kXSquare * Count(own & x_danger) -
           kCSquare * Count(own & c_danger);
  };
  int best_other = -kEvaluationLimit;
  for (int other = 0; other < kMaxPlayers; ++other) {
    if (other != seat && position.TakesPart(other))
      best_other = std::max(best_other, value_of(other));
  }
  return Clamp(value_of(seat) - best_other);
}

int FinalTableScore(const Position& position, int seat) {
  int best_other = 0;
  for (int other = 0; other < kMaxPlayers; ++other) {
    if (other != seat)
      best_other = std::max(best_other, Count(position.counters[other]));
  }
  return FinalScore(Count(position.counters[seat]) - best_other);
}

}  // namespace truv::engine
