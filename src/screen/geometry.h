#pragma once

#include <array>

namespace truv {

struct Point {
  int x = 0;
  int y = 0;
};

// Board cell (row r, column c), both 1 to 8; neighbouring cells share edges.
constexpr int CellLeft(int c) {
  return 31 * c + 48;
}
constexpr int CellRight(int c) {
  return 31 * c + 79;
}
constexpr int CellTop(int r) {
  return 30 * r + 8;
}
constexpr int CellBottom(int r) {
  return 30 * r + 38;
}
constexpr Point CounterCentre(int r, int c) {
  return {31 * c + 64, 30 * r + 24};
}
constexpr Point CounterSeed(int r, int c) {
  return {31 * c + 53, 30 * r + 24};
}
constexpr int kCounterRadius = 14;
constexpr int kMoveMarkRadius = 3;

// The four corners of the screen that belong to players 1 to 4 (index 0 unused).
struct PlayerSlot {
  Point assigned_picture;
  Point standard_picture;
  Point name_label;
  Point turn_marker_seed;
  Point tail_start;  // first line of the speech tail band, bubble end
  Point tail_end;    // portrait end
};

constexpr std::array<PlayerSlot, 5> kPlayerSlots = {{
    {},
    {{408, 2}, {405, 2}, {510, 57}, {610, 40}, {415, 70}, {330, 120}},
    {{543, 75}, {543, 75}, {420, 157}, {435, 135}, {555, 130}, {385, 180}},
    {{408, 173}, {405, 173}, {510, 226}, {610, 210}, {380, 250}, {420, 230}},
    {{543, 245}, {543, 245}, {420, 327}, {435, 295}, {380, 200}, {560, 250}},
}};

// The prompt box: black inside, bevelled frame reaching out to the outer rectangle.
constexpr int kPromptLeft = 5, kPromptTop = 285, kPromptRight = 420, kPromptBottom = 332;

// Top rows of the four background strips.
constexpr std::array<int, 5> kStripTop = {0, 0, 91, 181, 271};

}  // namespace truv
