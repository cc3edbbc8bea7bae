// The picture loader on any file: a picture put at any position, an image put
// from any offset of the loaded data, and a letter of the same file taken as CHARS.SET.
//
// Input: the position as two little-endian signed 16-bit words (x, y), a word
// giving the data offset of the second image, a byte choosing the letter (1 to
// 26 are letters), and the rest as the file.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "platform/run_end.h"
#include "screen/image.h"

namespace truv::fuzz {
namespace {

constexpr char kPicturePath[] = "\\PIC.FCE";
constexpr Colour kUntouched = 7;
constexpr std::size_t kFileHeaderBytes = 7;

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool OnScreen() const {
    return x >= 0 && y >= 0 && x + width <= Display::kWidth && y + height <= Display::kHeight;
  }
};

unsigned WordAt(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]) |
         (static_cast<unsigned>(static_cast<std::uint8_t>(bytes[at + 1])) << 8);
}

// The rectangle of the image at offset of the data, when its size header and rows are there.
std::optional<Rect> ImageRect(std::string_view data, std::size_t offset, int x, int y) {
  if (offset + 4 > data.size())
    return std::nullopt;
  const int width = static_cast<int>(WordAt(data, offset));
  const int height = static_cast<int>(WordAt(data, offset + 2));
  const std::size_t row_bytes = 4 * ((static_cast<std::size_t>(width) + 7) / 8);
  if (data.size() - offset - 4 < row_bytes * static_cast<std::size_t>(height))
    return std::nullopt;
  return Rect{x, y, width, height};
}

std::string_view FileData(std::string_view file) {
  if (file.size() < kFileHeaderBytes)
    return {};
  return file.substr(kFileHeaderBytes, std::min<std::size_t>(WordAt(file, 5), file.size()));
}

// Page 0 changed inside the rectangle at most (nowhere without one); page 1 never.
// Compared a row at a time, left and right of the rectangle.
void RequireDrawnOnlyInside(const Display::Page& before, const Display& display,
                            const std::optional<Rect>& rect) {
  const Display::Page& after = display.page(0);
  const auto same = [&](int y, int from, int to) {
    const std::size_t at = static_cast<std::size_t>(y) * Display::kWidth + from;
    return from >= to || std::memcmp(&after[at], &before[at], to - from) == 0;
  };
  for (int y = 0; y < Display::kHeight; ++y) {
    const bool crossed = rect && y >= rect->y && y < rect->y + rect->height;
    const int left = crossed ? std::clamp(rect->x, 0, Display::kWidth) : Display::kWidth;
    const int right =
        crossed ? std::clamp(rect->x + rect->width, left, Display::kWidth) : Display::kWidth;
    Require(same(y, 0, left) && same(y, right, Display::kWidth),
            "a picture drew outside its own rectangle");
  }
  static const Display::Page kBlank{};
  Require(std::memcmp(display.page(1).data(), kBlank.data(), kBlank.size()) == 0,
          "a picture drew on the saved page");
}

// Runs a loader step; a failure must be the file error report of exit code 1.
template <typename Step>
bool Succeeds(Step step) {
  try {
    step();
    return true;
  } catch (const RunEnd& end) {
    Require(end.exit_code() == 1, "a picture failure ended the run without the file error code");
    Require(end.message().rfind("truv: ", 0) == 0, "a picture failure without its report");
    return false;
  }
}

void ShowWholeFile(FuzzMachine& machine, std::string_view file, int x, int y) {
  const Display::Page before = machine.display.page(0);
  const bool shown = Succeeds([&] {
    ShowImageFile(machine.run().display(), machine.run().platform.drive, machine.run().screen,
                  kPicturePath, x, y);
  });
  std::optional<Rect> rect;
  if (shown) {
    Require(file.size() >= kFileHeaderBytes && static_cast<std::uint8_t>(file[0]) == 0xFD,
            "a file without the signature was shown");
    rect = ImageRect(FileData(file), 0, x, y);
    Require(rect && rect->OnScreen(), "a picture past the screen edge was shown");
  }
  RequireDrawnOnlyInside(before, machine.display, rect);
}

void PutFromOffset(FuzzMachine& machine, std::size_t offset, int x, int y) {
  std::vector<std::uint8_t> data;
  if (!Succeeds([&] {
        data = LoadImageFile(machine.run().platform.drive, kPicturePath, kPictureBufferBytes);
      }))
    return;
  Require(data.size() <= kPictureBufferBytes, "a picture larger than its buffer was loaded");
  const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
  const Display::Page before = machine.display.page(0);
  const bool put =
      Succeeds([&] { PutImage(machine.run().display(), kPicturePath, data, offset, x, y); });
  std::optional<Rect> rect;
  if (put) {
    rect = ImageRect(bytes, offset, x, y);
    Require(rect && rect->OnScreen(), "an image past the screen edge or the data was put");
  }
  RequireDrawnOnlyInside(before, machine.display, rect);
}

void DrawLetter(FuzzMachine& machine, int letter, int x, int y) {
  if (!Succeeds([&] { LoadGlyphSet(machine.run().platform.drive, machine.run().screen); }))
    return;
  const std::vector<std::uint8_t>& glyphs = machine.run().screen.GlyphSet;
  Require(glyphs.size() <= kGlyphSetBufferBytes, "a letter set larger than its buffer was loaded");
  const std::string_view bytes(reinterpret_cast<const char*>(glyphs.data()), glyphs.size());
  Require(ImageRect(bytes, kLetterSlotBytes * (kLetterCount - 1), 0, 0).has_value(),
          "a letter set without the whole image of Z was loaded");
  const Display::Page before = machine.display.page(0);
  DrawGlyph(machine.run().display(), machine.run().screen, letter, x, y);
  std::optional<Rect> rect;
  if (letter >= 1 && letter <= 26)
    rect = ImageRect(bytes, kLetterSlotBytes * static_cast<std::size_t>(letter - 1), x, y);
  RequireDrawnOnlyInside(before, machine.display, rect);
}

}  // namespace

void TestOneInput(InputReader& input) {
  const int x = static_cast<std::int16_t>(input.Word());
  const int y = static_cast<std::int16_t>(input.Word());
  const std::size_t offset = input.Word();
  const int letter = input.Byte();
  const std::string file(input.Rest());

  static FuzzMachine machine;
  machine.ResetTruvFolder();
  machine.Put("PIC.FCE", file);
  machine.Put("TRUV/CHARS.SET", file);

  machine.NewRun("", {});
  machine.display.FilledBox(0, 0, Display::kWidth - 1, Display::kHeight - 1, kUntouched);
  ShowWholeFile(machine, file, x, y);
  PutFromOffset(machine, offset, x, y);
  DrawLetter(machine, letter, x, y);
}

}  // namespace truv::fuzz
