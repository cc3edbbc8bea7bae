#pragma once

#include <array>
#include <cstddef>

#include "rules/board.h"

namespace truv {

// Up to kCapacity squares in the order they were added, kept without allocating.
template <std::size_t kCapacity>
class SquareList {
 public:
  // A square past the capacity is left out; callers list each square at most once.
  void Add(Square square) {
    if (size_ < kCapacity)
      squares_[size_++] = square;
  }

  const Square* begin() const { return squares_.data(); }
  const Square* end() const { return squares_.data() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  std::array<Square, kCapacity> squares_{};
  std::size_t size_ = 0;
};

}  // namespace truv
