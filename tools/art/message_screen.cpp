#include "screen/geometry.h"
#include "tools/art/screens.h"

namespace truv {

namespace {

constexpr int kCornerX = 12;
constexpr int kCornerY = 8;
constexpr int kShadowOffset = 6;

}  // namespace

void DrawMessageScreen(Display& display) {
  DrawGameScreen(display);
  // Someone in every corner for the speech tails to point at.
  for (int slot = 1; slot <= 4; ++slot) {
    const Point at = kPlayerSlots[slot].standard_picture;
    DrawNamedPortrait(display, at.x, at.y);
  }
  const Rect shadow = {kBubble.left - kShadowOffset, kBubble.top + kShadowOffset,
                       kBubble.right - kShadowOffset, kBubble.bottom + kShadowOffset};
  FillRoundedRect(display, shadow, kCornerX, kCornerY, ega::kBlack);
  // One white line for the edge: where a speech tail joins, its black band opens it.
  FillRoundedRect(display, kBubble, kCornerX, kCornerY, ega::kWhite);
  const Rect inside = {kBubble.left + 1, kBubble.top + 1, kBubble.right - 1, kBubble.bottom - 1};
  FillRoundedRect(display, inside, kCornerX - 1, kCornerY - 1, ega::kBlack);
}

}  // namespace truv
