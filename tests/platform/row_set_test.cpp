/*
 * Runs a RowSet and a plain array of bools through the same 5000 random steps and compares all
 * their runs after each one. RunsOf and Mark work on the plain array and clamp a range to the
 * table, so the set too must ignore rows outside it. The generator's seed is fixed, so a failing
 * step comes up again at the same number with the same standard library.
 */
#include "platform/row_set.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <utility>
#include <vector>

namespace truv {
namespace {

constexpr int kRows = 350;
using Rows = std::array<bool, kRows>;
using Runs = std::vector<std::pair<int, int>>;

// Runs are inclusive, in rising order and as long as possible: a row just after the last run
// extends it, any other opens a new one, so rows 3, 4 and 7 give {3, 4} and {7, 7}.
Runs RunsOf(const Rows& rows, int top, int bottom) {
  Runs runs;
  for (int row = std::max(top, 0); row <= std::min(bottom, kRows - 1); ++row) {
    if (!rows[row])
      continue;
    if (!runs.empty() && runs.back().second == row - 1)
      runs.back().second = row;
    else
      runs.push_back({row, row});
  }
  return runs;
}

void Mark(Rows& rows, int top, int bottom, bool in) {
  for (int row = std::max(top, 0); row <= std::min(bottom, kRows - 1); ++row)
    rows[row] = in;
}

// Ranges reaching past either end, single rows and whole words of rows, in any
// mix: the set holds, hands out and takes the rows a plain row table does.
TEST(RowSet, HoldsAndHandsOutTheRowsOfAPlainRowTable) {
  std::mt19937 random(64);
  auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  RowSet<kRows> set;
  RowSet<kRows> other;
  Rows rows{};
  Rows other_rows{};
  for (int step = 0; step < 5000; ++step) {
    const int top = uniform(-70, kRows + 10);
    // A bottom below top, such as 100 to 97, is an empty range that must change nothing and hand
    // out nothing.
    const int bottom = uniform(0, 3) == 0 ? top : top + uniform(-5, 200);
    switch (uniform(0, 5)) {
      case 0:
        set.Add(top, bottom);
        Mark(rows, top, bottom, true);
        break;
      case 1:
        set.Remove(top, bottom);
        Mark(rows, top, bottom, false);
        break;
      case 2: {
        Runs taken;
        set.TakeRuns(top, bottom, [&](int first, int last) { taken.push_back({first, last}); });
        ASSERT_EQ(taken, RunsOf(rows, top, bottom)) << "step " << step;
        Mark(rows, top, bottom, false);
        break;
      }
      case 3:
        other.Add(top, bottom);
        Mark(other_rows, top, bottom, true);
        set.Add(other);
        for (int row = 0; row < kRows; ++row)
          rows[row] = rows[row] || other_rows[row];
        break;
      case 4:
        if (uniform(0, 20) == 0) {
          set.Clear();
          rows = {};
        }
        break;
      default:
        for (const int row : {top, bottom, -1, 0, 63, 64, kRows - 1, kRows})
          ASSERT_EQ(set.Contains(row), row >= 0 && row < kRows && rows[row]) << row;
        break;
    }
    Runs runs;
    set.ForEachRun([&](int first, int last) { runs.push_back({first, last}); });
    ASSERT_EQ(runs, RunsOf(rows, 0, kRows - 1)) << "step " << step;
  }
}

}  // namespace
}  // namespace truv
