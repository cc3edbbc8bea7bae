/*
 * Keeps search results in a power-of-two array, indexed by the low bits of the unsalted key; Store
 * and Find XOR the full key with one shared salt, so Clear only has to change the salt.
 */
#include "engine/transposition.h"

namespace truv::engine {

namespace {

std::uint64_t Mix(std::uint64_t value) {
  value ^= value >> 31;
  value *= 0x7fb5d329728ea185ULL;
  value ^= value >> 27;
  value *= 0x81dadef4bc2dd44dULL;
  value ^= value >> 33;
  return value;
}

}  // namespace

TranspositionTable::TranspositionTable(int size_log2)
    : entries_(std::size_t{1} << size_log2), mask_((std::uint64_t{1} << size_log2) - 1) {}

void TranspositionTable::Clear() {
  salt_ = Mix(salt_ + 1);
}

const TableEntry* TranspositionTable::Find(std::uint64_t key) const {
  const TableEntry& entry = entries_[key & mask_];
  // An empty slot holds key 0, which would match a lookup whose key equals the salt, so the bound
  // is tested too.
  return entry.bound != Bound::kNone && entry.key == (key ^ salt_) ? &entry : nullptr;
}

void TranspositionTable::Store(const TableEntry& entry) {
  TableEntry& slot = entries_[entry.key & mask_];
  slot = entry;
  slot.key ^= salt_;
}

std::uint64_t HashDuel(Bits own, Bits opp, Bits marks) {
  return Mix(own ^ Mix(opp ^ Mix(marks + 0x9e3779b97f4a7c15ULL)));
}

}  // namespace truv::engine
