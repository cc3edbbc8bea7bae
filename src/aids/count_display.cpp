/*
 * Writes the counters' numbers beside the board, but leaves the screen alone while nothing has
 * changed. Each call works out the texts and compares them, and the pixels in their places, with
 * the copies kept from the last writing.
 */
#include "aids/count_display.h"

#include "app/run.h"
#include "game/board.h"
#include "ui/text.h"

namespace truv {

namespace {

// Text rows just below each player's disc, and the column that centres two
// digits under them.
constexpr std::array<int, 5> kCountRows = {0, 7, 11, 16, 20};
constexpr int kCountCol = 4;
constexpr int kCountWidth = 2;

// The pixels of the four places of the counts.
std::vector<Colour> CountCells(const Display& display) {
  std::vector<Colour> pixels;
  for (int player = 1; player <= kPlayerSlotCount; ++player) {
    const int top = (kCountRows[player] - 1) * Display::kCellHeight;
    const int left = (kCountCol - 1) * Display::kCellWidth;
    for (int y = top; y < top + Display::kCellHeight; ++y) {
      for (int x = left; x < left + kCountWidth * Display::kCellWidth; ++x)
        pixels.push_back(display.PixelAt(x, y));
    }
  }
  return pixels;
}

}  // namespace

void CountDisplay::Show(Run& run) {
  const Game& game = run.game;
  const CounterCounts counts = CountCounters(BoardOf(game));
  std::array<std::string, 5> texts{};
  for (int player = 1; player <= kPlayerSlotCount; ++player) {
    if (game.TakingPart[player] == 1)
      texts[player] = TwoDigits(counts[player]);
  }
  Display& display = run.display();
  // Before the first writing cells_ is empty and so cannot match the pixels read here.
  if (texts == texts_ && CountCells(display) == cells_)
    return;
  for (int player = 1; player <= kPlayerSlotCount; ++player) {
    if (!texts[player].empty()) {
      display.Text(kCountRows[player], kCountCol, static_cast<Colour>(game.PlayerColour[player]),
                   texts[player]);
    }
  }
  texts_ = texts;
  // Read back after the writing, so the next call compares with what the screen really held.
  cells_ = CountCells(display);
}

}  // namespace truv
