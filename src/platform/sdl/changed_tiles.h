#pragma once

#include <vector>

#include "platform/display.h"
#include "platform/sdl/pixel_rect.h"

namespace truv {

// Pure code, kept free of SDL so that it can be tested without a window.

// The 8 x 14 text cells of the page in which the pages differ, as few
// rectangles (in page pixels): the changed cells of a text row joined left to
// right, and a run of rows with the same columns joined top to bottom. Beyond
// most_rects rectangles, the one rectangle bounding them all. Empty when the
// pages are the same.
std::vector<PixelRect> ChangedTiles(const Display::Page& before, const Display::Page& after,
                                    std::size_t most_rects);

}  // namespace truv
