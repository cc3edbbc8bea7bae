#pragma once

#include <algorithm>
#include <array>

namespace truv {

// A set of the rows 0 to kRows - 1 of a page, taken and handed out as runs of rows.
template <int kRows>
class RowSet {
 public:
  // Rows top to bottom, both included, as far as they lie on the page.
  void Add(int top, int bottom) {
    top = std::max(top, 0);
    bottom = std::min(bottom, kRows - 1);
    if (top > bottom)
      return;
    std::fill(rows_.begin() + top, rows_.begin() + bottom + 1, true);
    first_ = std::min(first_, top);
    last_ = std::max(last_, bottom);
  }

  // Takes the rows top to bottom out of the set, calling take(top, bottom) for
  // every run of them that was in it, from the top.
  template <typename Take>
  void TakeRuns(int top, int bottom, Take take) {
    const int from = std::max(top, first_);
    const int to = std::min(bottom, last_);
    for (int row = from; row <= to;) {
      if (!rows_[static_cast<std::size_t>(row)]) {
        ++row;
        continue;
      }
      const int run_top = row;
      while (row <= to && rows_[static_cast<std::size_t>(row)])
        rows_[static_cast<std::size_t>(row++)] = false;
      take(run_top, row - 1);
    }
    if (from <= first_ && to >= last_) {
      first_ = kRows;
      last_ = -1;
    }
  }

  void Remove(int top, int bottom) {
    TakeRuns(top, bottom, [](int, int) {});
  }

  bool Contains(int row) const {
    return row >= first_ && row <= last_ && rows_[static_cast<std::size_t>(row)];
  }

  void Clear() {
    if (first_ <= last_)
      std::fill(rows_.begin() + first_, rows_.begin() + last_ + 1, false);
    first_ = kRows;
    last_ = -1;
  }

  // Calls take(top, bottom) for every run of rows in the set, from the top.
  template <typename Take>
  void ForEachRun(Take take) const {
    for (int row = first_; row <= last_;) {
      if (!rows_[static_cast<std::size_t>(row)]) {
        ++row;
        continue;
      }
      const int top = row;
      while (row <= last_ && rows_[static_cast<std::size_t>(row)])
        ++row;
      take(top, row - 1);
    }
  }

 private:
  std::array<bool, kRows> rows_{};
  int first_ = kRows;  // no row of the set lies outside first_ to last_
  int last_ = -1;
};

}  // namespace truv
