#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace truv {

class Display;
class DosDrive;
struct ScreenState;

constexpr std::size_t kPictureBufferBytes = 65534;  // 32,767 words
constexpr std::size_t kGlyphSetBufferBytes = 20000;

// Reads the data of an image file (signature 0xFD, 16-bit length, data) into a
// buffer of buffer_bytes. Every failure ends the run with the file error report.
std::vector<std::uint8_t> LoadImageFile(const DosDrive& drive, std::string_view dos_path,
                                        std::size_t buffer_bytes);
// As LoadImageFile, into bytes (header and data), whose room is used again; the data.
std::span<const std::uint8_t> ReadImageFile(const DosDrive& drive, std::string_view dos_path,
                                            std::size_t buffer_bytes,
                                            std::vector<std::uint8_t>& bytes);
// Puts the image that starts at offset in the loaded data with its top-left
// corner at (x, y). An image reaching past the screen edge, or past the end of
// the data, ends the run with the file error report naming dos_path.
void PutImage(Display& display, std::string_view dos_path, std::span<const std::uint8_t> data,
              std::size_t offset, int x, int y);
// Loads a picture file with the 65,534-byte buffer and puts it at (x, y); the
// decoding is kept in the screen state.
void ShowImageFile(Display& display, const DosDrive& drive, ScreenState& screen,
                   std::string_view dos_path, int x, int y);

// The GlyphSet: the images of the letters A to Z, each at the start of its own slot.
constexpr int kLetterSlotBytes = 100;
constexpr int kLetterCount = 26;

// Loads "\TRUV\CHARS.SET" into the GlyphSet; its data must hold the whole image of "Z".
void LoadGlyphSet(const DosDrive& drive, ScreenState& screen);
// Draws letter 1 ("A") to 26 ("Z") of the GlyphSet with its top-left corner at (x, y),
// cut off at the screen edge. A letter whose image reaches past the GlyphSet draws nothing.
// The decoding is kept in the screen state.
void DrawGlyph(Display& display, ScreenState& screen, int letter, int x, int y);

}  // namespace truv
