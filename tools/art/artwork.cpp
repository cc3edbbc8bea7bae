/*
 * Draws the game's pictures and writes them out as picture files. WriteArtwork uses one Display
 * for everything: a picture is drawn, cut out with EncodeImage and written before the next is
 * drawn over it. Full screens are saved as four strips, portraits as single images and the letters
 * together in one file.
 */
#include "tools/art/artwork.h"

#include <memory>
#include <string>

#include "screen/geometry.h"
#include "screen/image.h"
#include "tools/art/image_encoder.h"
#include "tools/art/screens.h"

namespace truv {

namespace {

void WritePicture(const std::filesystem::path& path, std::span<const std::uint8_t> image) {
  WriteBytes(path, PictureFileBytes(image));
}

// The screen cut into the four strips the game puts at y = 0, 91, 181 and 271.
void WriteStrips(const Display& display, const std::filesystem::path& dir,
                 const std::string& base_name) {
  // Strips count from 1, both in kStripTop and in the file names, such as BOARD.001. A strip ends
  // where the next begins, so the first three are 91, 90 and 90 lines high; the last has no
  // successor and runs to the bottom of the screen.
  for (int strip = 1; strip <= 4; ++strip) {
    const int top = kStripTop[strip];
    const int bottom = strip < 4 ? kStripTop[strip + 1] : Display::kHeight;
    WritePicture(dir / (base_name + ".00" + std::to_string(strip)),
                 EncodeImage(display, 0, top, Display::kWidth, bottom - top));
  }
}

void WritePortrait(Display& scratch, const std::filesystem::path& path,
                   void (*draw)(Display&, int, int)) {
  // The display is shared with the other pictures, so the mode is set anew before drawing.
  scratch.SetMode();
  draw(scratch, 0, 0);
  WritePicture(path, EncodeImage(scratch, 0, 0, kPortraitWidth, kPortraitHeight));
}

// The letters A to Z, each image at the start of its own slot.
std::vector<std::uint8_t> GlyphSetData(Display& scratch) {
  // Starts as zeros, which fill the rest of a slot after a shorter image.
  std::vector<std::uint8_t> data(kLetterCount * kLetterSlotBytes, 0);
  for (int n = 0; n < kLetterCount; ++n) {
    scratch.SetMode();
    DrawLabelLetter(scratch, static_cast<char>('A' + n), 0, 0);
    const std::vector<std::uint8_t> image =
        EncodeImage(scratch, 0, 0, kLabelLetterWidth, kLabelLetterHeight);
    // The letter C, n = 2, starts at twice the slot size. An image must fit its slot, or it would
    // run into the next one and, for Z, past the end of the data.
    std::copy(image.begin(), image.end(), data.begin() + n * kLetterSlotBytes);
  }
  return data;
}

}  // namespace

void WriteArtwork(const std::filesystem::path& dir) {
  // Creates dir as well if it is missing, so it has to come before the first file is written.
  std::filesystem::create_directories(dir / "TRUV");
  const auto display = std::make_unique<Display>();
  DrawGameScreen(*display);
  WriteStrips(*display, dir, "BOARD");
  DrawMessageScreen(*display);
  WriteStrips(*display, dir, "BUBBLE");
  WritePortrait(*display, dir / "NPH.FCE", DrawNamedPortrait);
  WritePortrait(*display, dir / "NPY.FCE", DrawEmptyPortrait);
  WritePicture(dir / "TRUV" / "CHARS.SET", GlyphSetData(*display));
}

}  // namespace truv
