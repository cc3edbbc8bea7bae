#pragma once

namespace truv {

struct Run;

// The game screen: mode set, the four BOARD strips, CHARS.SET into the GlyphSet, saved to page 1.
void LoadBackground(Run& run);
// The message screen: the four BUBBLE strips over the whole screen; saves nothing.
void ShowBubbleScreen(Run& run);

}  // namespace truv
