#include "screen/pictures.h"

#include <string>

#include "platform/display.h"
#include "screen/drawing.h"
#include "screen/geometry.h"
#include "screen/image.h"

namespace truv {

namespace {

void ShowStrips(Display& display, const DosDrive& drive, ScreenState& screen,
                std::string_view strip_prefix, std::string_view base_name) {
  for (int strip = 1; strip <= 4; ++strip) {
    const std::string path =
        std::string(strip_prefix) + std::string(base_name) + ".00" + std::to_string(strip);
    ShowImageFile(display, drive, screen, path, 0, kStripTop[strip]);
  }
}

}  // namespace

void LoadBackground(Display& display, const DosDrive& drive, ScreenState& screen,
                    std::string_view strip_prefix) {
  display.SetMode();
  ShowStrips(display, drive, screen, strip_prefix, "BOARD");
  LoadGlyphSet(drive, screen);
  SaveScreen(display);
}

void ShowBubbleScreen(Display& display, const DosDrive& drive, ScreenState& screen,
                      std::string_view strip_prefix) {
  ShowStrips(display, drive, screen, strip_prefix, "BUBBLE");
}

}  // namespace truv
