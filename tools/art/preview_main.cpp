// truv-art-preview DIR: the game and message screens, with the standard portraits and
// sample names in place, as PNG files in DIR, to look at the artwork.
#include <filesystem>
#include <iostream>
#include <memory>

#include "art/screens.h"
#include "platform/headless/recorders.h"
#include "screen/geometry.h"

namespace {

void DrawSamplePanels(truv::Display& display) {
  const char* names[5][2] = {{},
                             {"MARY", "ANN SMITH"},
                             {"BOB", "JONES"},
                             {"NOT PLAYING", "AT PRESENT"},
                             {"QUIZ", "VEXWYK"}};
  for (int slot = 1; slot <= 4; ++slot) {
    const truv::PlayerSlot& at = truv::kPlayerSlots[slot];
    if (slot == 3) {
      truv::DrawEmptyPortrait(display, at.standard_picture.x, at.standard_picture.y);
    } else {
      truv::DrawNamedPortrait(display, at.standard_picture.x, at.standard_picture.y);
    }
    for (int line = 0; line < 2; ++line) {
      const std::string text = names[slot][line];
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] < 'A' || text[i] > 'Z')
          continue;
        truv::DrawLabelLetter(display, text[i], at.name_label.x + 6 * static_cast<int>(i),
                              at.name_label.y + 7 * line);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: truv-art-preview DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  const auto display = std::make_unique<truv::Display>();
  truv::DrawGameScreen(*display);
  const bool game = truv::WriteScreenshot(*display, (dir / "board.png").string());
  DrawSamplePanels(*display);
  const bool panels = truv::WriteScreenshot(*display, (dir / "panels.png").string());
  truv::DrawMessageScreen(*display);
  const bool bubble = truv::WriteScreenshot(*display, (dir / "bubble.png").string());
  return game && panels && bubble ? 0 : 1;
}
