#pragma once

#include <cstdint>

namespace truv {

// The game's pseudo-random generator (a 32-bit xorshift): the same seed gives
// the same numbers on every machine, so runs with a fixed clock repeat exactly.
class Random {
 public:
  void Seed(std::uint32_t seed) {
    state_ = seed * 2654435761u + 0x9E3779B9u;
    if (state_ == 0)
      state_ = 1;  // xorshift never leaves zero
  }
  // A fraction in [0, 1).
  double NextFraction() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
  }

 private:
  std::uint32_t state_ = 0x9E3779B9u;
};

}  // namespace truv
