/*
 * Puts picture files on the display and, when the drive is in memory, draws an unchanged picture
 * from its kept decoding. Both whole screens are built from four strips that pass through this
 * same path. The decodings are reached through the screen state, which ShowImageFile fills, so
 * MarkRead has to come after it.
 */
#include "screen/pictures.h"

#include <string>

#include "platform/display.h"
#include "platform/files.h"
#include "platform/memory_files.h"
#include "screen/decoded_pictures.h"
#include "screen/drawing.h"
#include "screen/geometry.h"
#include "screen/image.h"
#include "screen/screen_state.h"

namespace truv {

namespace {

void ShowStrips(Display& display, const DosDrive& drive, ScreenState& screen,
                std::string_view strip_prefix, std::string_view base_name) {
  for (int strip = 1; strip <= 4; ++strip) {
    const std::string path =
        std::string(strip_prefix) + std::string(base_name) + ".00" + std::to_string(strip);
    ShowPicture(display, drive, screen, path, 0, kStripTop[strip]);
  }
}

// An image ending exactly on the edge fits: a width of Display::kWidth passes at x = 0 and fails
// at x = 1.
bool Fits(const DecodedImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x + image.width <= Display::kWidth &&
         y + image.height <= Display::kHeight;
}

}  // namespace

void ShowPicture(Display& display, const DosDrive& drive, ScreenState& screen,
                 std::string_view dos_path, int x, int y) {
  const MemoryFiles* files = drive.memory_files();
  // Without files in memory there is nothing to compare a kept decoding with, so the file is read
  // at each call.
  if (files == nullptr) {
    ShowImageFile(display, drive, screen, dos_path, x, y);
    return;
  }
  DecodedPictures& pictures = *screen.decoded_pictures;
  // One that does not fit is read again, to fail as the file says.
  if (const DecodedImage* kept = pictures.Unchanged(dos_path, *files); kept && Fits(*kept, x, y)) {
    display.PutPixels(x, y, kept->width, kept->height, kept->pixels);
    return;
  }
  ShowImageFile(display, drive, screen, dos_path, x, y);
  pictures.MarkRead(dos_path, *files);
}

void LoadBackground(Display& display, const DosDrive& drive, ScreenState& screen,
                    std::string_view strip_prefix) {
  display.SetMode();
  ShowStrips(display, drive, screen, strip_prefix, "BOARD");
  LoadGlyphSet(drive, screen);
  // Comes after the strips, so that the saved copy holds the finished background.
  SaveScreen(display);
}

void ShowBubbleScreen(Display& display, const DosDrive& drive, ScreenState& screen,
                      std::string_view strip_prefix) {
  ShowStrips(display, drive, screen, strip_prefix, "BUBBLE");
}

}  // namespace truv
