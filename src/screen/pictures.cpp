#include "screen/pictures.h"

#include <string>

#include "app/run.h"
#include "screen/drawing.h"
#include "screen/geometry.h"
#include "screen/image.h"

namespace truv {

namespace {

// The four strips of a screen, each named by the command line followed directly by the file name.
void ShowStrips(Run& run, std::string_view base_name) {
  for (int strip = 1; strip <= 4; ++strip) {
    const std::string path =
        run.CommandLine + std::string(base_name) + ".00" + std::to_string(strip);
    ShowImageFile(run, path, 0, kStripTop[strip]);
  }
}

}  // namespace

void LoadBackground(Run& run) {
  run.display().SetMode();
  ShowStrips(run, "BOARD");
  LoadGlyphSet(run);
  SaveScreen(run);
}

void ShowBubbleScreen(Run& run) {
  ShowStrips(run, "BUBBLE");
}

}  // namespace truv
