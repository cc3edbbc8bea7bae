#include "screen/image.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/run_end.h"
#include "screen/decoded_image.h"
#include "screen/decoded_pictures.h"
#include "screen/screen_state.h"

namespace truv {

namespace {

constexpr std::uint8_t kSignature = 0xFD;
constexpr std::size_t kHeaderBytes = 7;
constexpr char kGlyphSetPath[] = "\\TRUV\\CHARS.SET";

[[noreturn]] void FailPicture(std::string_view dos_path, std::string_view reason) {
  throw RunEnd(1, "truv: " + std::string(dos_path) + ": " + std::string(reason));
}

unsigned Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | (static_cast<unsigned>(bytes[at + 1]) << 8);
}

struct ImageSize {
  int width = 0;
  int height = 0;
  std::size_t total_bytes = 0;  // size header and rows
};

// The size of the image at offset, or nothing when its header or rows reach past the data.
std::optional<ImageSize> ImageAt(std::span<const std::uint8_t> data, std::size_t offset) {
  if (offset > data.size() || data.size() - offset < kImageSizeBytes)
    return std::nullopt;
  ImageSize size;
  size.width = static_cast<int>(Word(data, offset));
  size.height = static_cast<int>(Word(data, offset + 2));
  size.total_bytes = ImageBytes(size.width, size.height);
  if (data.size() - offset < size.total_bytes)
    return std::nullopt;
  return size;
}

void Put(Display& display, std::span<const std::uint8_t> data, std::size_t offset,
         const ImageSize& size, int x, int y) {
  const DecodedImage image =
      DecodeImage(size.width, size.height, data.subspan(offset + kImageSizeBytes));
  display.PutPixels(x, y, image.width, image.height, image.pixels);
}

// The size of the image at offset, which must lie in the data and fit on the
// screen at (x, y); anything else ends the run with the file error report.
ImageSize FittingImage(std::string_view dos_path, std::span<const std::uint8_t> data,
                       std::size_t offset, int x, int y) {
  const std::optional<ImageSize> size = ImageAt(data, offset);
  if (!size)
    FailPicture(dos_path, "picture data cut short");
  if (x < 0 || y < 0 || x + size->width > Display::kWidth || y + size->height > Display::kHeight) {
    FailPicture(dos_path, "picture reaches past the screen edge");
  }
  return *size;
}

}  // namespace

std::span<const std::uint8_t> ReadImageFile(const DosDrive& drive, std::string_view dos_path,
                                            std::size_t buffer_bytes,
                                            std::vector<std::uint8_t>& bytes) {
  DosFile file = DosFile::Open(drive, dos_path, FileAccess::kReadExisting);
  // Header and data in one read, of no more than the file held at the open, so
  // that the read stops at its end.
  bytes.resize(std::min<std::uint64_t>(file.Length(), kHeaderBytes + buffer_bytes));
  std::size_t got = file.ReadAt(0, bytes);
  if (got == 0 || bytes[0] != kSignature)
    FailPicture(dos_path, "not a picture file");
  if (got < kHeaderBytes)
    FailPicture(dos_path, "picture data cut short");
  const std::size_t length = Word(bytes, 5);
  if (length > buffer_bytes)
    FailPicture(dos_path, "picture larger than its buffer");
  const std::size_t wanted = kHeaderBytes + length;
  if (got < wanted && got == bytes.size()) {
    // Shorter than its header says at the open: it may have grown since.
    bytes.resize(wanted);
    got += file.ReadAt(got, std::span(bytes).subspan(got));
  }
  if (got < wanted)
    FailPicture(dos_path, "picture data cut short");
  file.Close();
  return std::span<const std::uint8_t>(bytes).subspan(kHeaderBytes, length);
}

std::vector<std::uint8_t> LoadImageFile(const DosDrive& drive, std::string_view dos_path,
                                        std::size_t buffer_bytes) {
  std::vector<std::uint8_t> bytes;
  const std::span<const std::uint8_t> data = ReadImageFile(drive, dos_path, buffer_bytes, bytes);
  return {data.begin(), data.end()};
}

void PutImage(Display& display, std::string_view dos_path, std::span<const std::uint8_t> data,
              std::size_t offset, int x, int y) {
  Put(display, data, offset, FittingImage(dos_path, data, offset, x, y), x, y);
}

void ShowImageFile(Display& display, const DosDrive& drive, ScreenState& screen,
                   std::string_view dos_path, int x, int y) {
  const std::span<const std::uint8_t> data =
      ReadImageFile(drive, dos_path, kPictureBufferBytes, screen.picture_file);
  const ImageSize size = FittingImage(dos_path, data, 0, x, y);
  if (screen.decoded_pictures->KeepsNone() && x == 0 && size.width == Display::kWidth) {
    // A strip kept nowhere is decoded straight into the screen's rows.
    DecodePixels(size.width, size.height, data.subspan(kImageSizeBytes),
                 display.RowsToWrite(y, y + size.height - 1));
    return;
  }
  const DecodedImage& image =
      screen.decoded_pictures->Decode(dos_path, data, size.width, size.height);
  display.PutPixels(x, y, image.width, image.height, image.pixels);
}

void LoadGlyphSet(const DosDrive& drive, ScreenState& screen) {
  std::vector<std::uint8_t> data = LoadImageFile(drive, kGlyphSetPath, kGlyphSetBufferBytes);
  if (!ImageAt(data, static_cast<std::size_t>(kLetterSlotBytes) * (kLetterCount - 1))) {
    FailPicture(kGlyphSetPath, "letter images cut short");
  }
  screen.GlyphSet = std::move(data);
}

void DrawGlyph(Display& display, ScreenState& screen, int letter, int x, int y) {
  if (letter < 1 || letter > kLetterCount)
    return;
  const std::span<const std::uint8_t> glyphs = screen.GlyphSet;
  const std::size_t offset = static_cast<std::size_t>(kLetterSlotBytes) * (letter - 1);
  // A letter that runs off the screen (a long name near the right edge) is cut off there.
  if (const std::optional<ImageSize> size = ImageAt(glyphs, offset)) {
    const DecodedImage& image = screen.decoded_letters.Decode(
        letter, glyphs.subspan(offset, size->total_bytes), size->width, size->height);
    display.PutPixels(x, y, image.width, image.height, image.pixels);
  }
}

}  // namespace truv
