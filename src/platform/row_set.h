#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace truv {

// A set of the rows 0 to kRows - 1 of a page, taken and handed out as runs of
// rows; a bit a row, so that a drawing marks its rows in a word or two.
template <int kRows>
class RowSet {
 public:
  // Rows top to bottom, both included, as far as they lie on the page.
  void Add(int top, int bottom) {
    ForEachWord(top, bottom, [](Word& word, Word rows) { word |= rows; });
  }

  void Add(const RowSet& other) {
    for (std::size_t i = 0; i < words_.size(); ++i)
      words_[i] |= other.words_[i];
  }

  void Remove(int top, int bottom) {
    ForEachWord(top, bottom, [](Word& word, Word rows) { word &= ~rows; });
  }

  void Clear() { words_.fill(0); }

  bool operator==(const RowSet&) const = default;

  bool Contains(int row) const { return row >= 0 && row < kRows && (Bits(row, true) & 1) != 0; }

  // Whether any of the rows top to bottom is in the set.
  bool ContainsAny(int top, int bottom) const {
    top = std::max(top, 0);
    bottom = std::min(bottom, kRows - 1);
    return Next(top, bottom, true) <= bottom;
  }

  // Calls take(top, bottom) for every run of rows in the set, from the top.
  template <typename Take>
  void ForEachRun(Take take) const {
    ForEachRunIn(0, kRows - 1, take);
  }

  // Takes the rows top to bottom out of the set, calling take(top, bottom) for
  // every run of them that was in it, from the top.
  template <typename Take>
  void TakeRuns(int top, int bottom, Take take) {
    ForEachRunIn(top, bottom, take);
    Remove(top, bottom);
  }

 private:
  using Word = std::uint64_t;
  static constexpr int kWordRows = 64;

  // The bits of row's word from row's own on, row's in the lowest bit: set for
  // the rows in the set, or with in false for those not in it.
  Word Bits(int row, bool in) const {
    const Word word = words_[static_cast<std::size_t>(row / kWordRows)];
    return (in ? word : ~word) >> (row % kWordRows);
  }

  // Calls change(word, rows) for every word holding some of the rows top to
  // bottom, with those rows' bits set in rows.
  template <typename Change>
  void ForEachWord(int top, int bottom, Change change) {
    top = std::max(top, 0);
    bottom = std::min(bottom, kRows - 1);
    for (int row = top; row <= bottom;) {
      const int last = std::min(bottom, row | (kWordRows - 1));
      const int count = last - row + 1;
      const Word ones = count == kWordRows ? ~Word{0} : (Word{1} << count) - 1;
      change(words_[static_cast<std::size_t>(row / kWordRows)], ones << (row % kWordRows));
      row = last + 1;
    }
  }

  // The first row from row to bottom that is in the set (or, with in false, is
  // not), or bottom + 1 when there is none.
  int Next(int row, int bottom, bool in) const {
    while (row <= bottom) {
      const Word ahead = Bits(row, in);
      if (ahead != 0)
        return std::min(row + std::countr_zero(ahead), bottom + 1);
      row = (row | (kWordRows - 1)) + 1;
    }
    return bottom + 1;
  }

  template <typename Take>
  void ForEachRunIn(int top, int bottom, Take take) const {
    top = std::max(top, 0);
    bottom = std::min(bottom, kRows - 1);
    for (int row = Next(top, bottom, true); row <= bottom;) {
      const int end = Next(row, bottom, false);
      take(row, end - 1);
      row = Next(end, bottom, true);
    }
  }

  std::array<Word, (kRows + kWordRows - 1) / kWordRows> words_{};
};

}  // namespace truv
