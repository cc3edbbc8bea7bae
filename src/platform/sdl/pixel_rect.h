/*
 * Carries a rectangle as corner and size, empty by default.
 */
#pragma once

namespace truv {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

}  // namespace truv
