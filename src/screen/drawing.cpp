#include "screen/drawing.h"

#include "app/run.h"
#include "game/board.h"
#include "screen/geometry.h"

namespace truv {

namespace {

constexpr Colour kWhite = 15;

void FillTurnMarker(Run& run, int colour) {
  const int player = run.game.CurrentPlayer;
  if (player < 1 || player > 4)
    return;
  const Point seed = kPlayerSlots[player].turn_marker_seed;
  run.display().FloodFill(seed.x, seed.y, static_cast<Colour>(colour), kWhite);
}

}  // namespace

void SaveScreen(Run& run) {
  run.display().CopyPage(0, 1);
}

void RestoreScreen(Run& run) {
  run.display().CopyPage(1, 0);
}

void DrawCounter(Run& run, int row, int col, int colour) {
  const Point centre = CounterCentre(row, col);
  const Point seed = CounterSeed(row, col);
  run.display().Circle(centre.x, centre.y, kCounterRadius, kWhite);
  run.display().FloodFill(seed.x, seed.y, static_cast<Colour>(colour), kWhite);
}

void DrawAllCounters(Run& run) {
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      const int value = CellValue(CellAt(run.game, row, col));
      if (value > 0)
        DrawCounter(run, row, col, run.game.PlayerColour[value]);
    }
  }
}

void DrawMoveMark(Run& run, int row, int col) {
  const Point centre = CounterCentre(row, col);
  run.display().Circle(centre.x, centre.y, kMoveMarkRadius, kWhite);
}

void DrawCellFrame(Run& run, int row, int col, int colour) {
  run.display().Box(CellLeft(col), CellTop(row), CellRight(col), CellBottom(row),
                    static_cast<Colour>(colour));
}

void DrawPromptBox(Run& run) {
  Display& display = run.display();
  display.FilledBox(kPromptLeft, kPromptTop, kPromptRight, kPromptBottom, 0);
  display.Box(kPromptLeft, kPromptTop, kPromptRight, kPromptBottom, 15);
  display.Box(kPromptLeft - 1, kPromptTop - 1, kPromptRight + 1, kPromptBottom + 1, 7);
  display.Box(kPromptLeft + 1, kPromptTop + 1, kPromptRight - 1, kPromptBottom - 1, 7);
  display.Box(kPromptLeft - 2, kPromptTop - 2, kPromptRight + 2, kPromptBottom + 2, 8);
  display.Box(kPromptLeft + 2, kPromptTop + 2, kPromptRight - 2, kPromptBottom - 2, 8);
}

void DrawSpeechTail(Run& run, int slot) {
  if (slot < 1 || slot > 4)
    return;
  const Point from = kPlayerSlots[slot].tail_start;
  const Point to = kPlayerSlots[slot].tail_end;
  Display& display = run.display();
  for (int t = 0; t <= 10; ++t)
    display.Line(from.x, from.y + t, to.x, to.y + t, 0);
  for (const int t : {0, 1, 10, 11})
    display.Line(from.x, from.y + t, to.x, to.y + t, kWhite);
}

void ShowTurnMarker(Run& run) {
  const int player = run.game.CurrentPlayer;
  if (player >= 1 && player <= 4)
    FillTurnMarker(run, run.game.PlayerColour[player]);
}

void ClearTurnMarker(Run& run) {
  FillTurnMarker(run, 0);
}

}  // namespace truv
