#pragma once

#include <cstdint>
#include <vector>

#include "engine/bits.h"

namespace truv::engine {

enum class Bound : std::uint8_t { kNone, kExact, kLower, kUpper };

struct TableEntry {
  std::uint64_t key = 0;
  std::int32_t score = 0;
  std::int8_t depth = 0;
  Bound bound = Bound::kNone;
  std::int8_t best_square = -1;
};

// What a search learnt about positions, by a hash of the position; a newer
// entry always replaces an older one in its slot.
class TranspositionTable {
 public:
  explicit TranspositionTable(int size_log2);
  // Forgets every entry: the keys of earlier searches no longer match.
  void Clear();
  const TableEntry* Find(std::uint64_t key) const;
  void Store(const TableEntry& entry);

 private:
  std::vector<TableEntry> entries_;
  std::uint64_t mask_;
  std::uint64_t salt_ = 0;
};

// A 64-bit hash of a two-player position and its side to move.
std::uint64_t HashDuel(Bits own, Bits opp, Bits marks);

}  // namespace truv::engine
