/*
 * Checks loading picture files and drawing them and the letter glyphs: the 7-byte file header with
 * its length, the planar image behind it, the limits of buffer and screen, and the letter set.
 * Tests put a file on the rig's drive with Install, show it by name and read the pixels back. A
 * broken picture must end the run with exit code 1 and a message that names it, while a letter
 * that is missing or runs past the set just draws nothing. LoadGlyphSet has to run before
 * DrawGlyph, which takes its images from the screen state.
 */
#include "screen/image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_rig.h"
#include "tools/art/image_encoder.h"

namespace truv {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Text(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// A width x height image in one colour.
Bytes SolidImage(int width, int height, Colour colour) {
  return EncodePixels(width, height,
                      std::vector<Colour>(static_cast<std::size_t>(width) * height, colour));
}

// A picture file with a length field of its own choosing.
Bytes FileWithLength(unsigned length, const Bytes& data) {
  // The length goes low byte first into bytes 5 and 6 and is not compared with data, so tests can
  // promise more or less than is there. For 20001, which is 0x4E21, byte 5 is 0x21 and byte 6 is
  // 0x4E. A length above 65535 would lose its upper bits.
  Bytes bytes(7 + data.size(), 0);
  bytes[0] = 0xFD;
  bytes[2] = 0xA0;
  bytes[5] = static_cast<std::uint8_t>(length & 0xFF);
  bytes[6] = static_cast<std::uint8_t>(length >> 8);
  std::copy(data.begin(), data.end(), bytes.begin() + 7);
  return bytes;
}

class ImageTest : public ::testing::Test {
 protected:
  // A name may hold a directory: TRUV/CHARS.SET is the file that the loading code calls
  // \TRUV\CHARS.SET.
  void Install(const std::string& name, const Bytes& bytes) {
    test::WriteFile(rig.drive_dir() / name, Text(bytes));
  }
  Colour At(int x, int y) const { return rig.display.PixelAt(x, y); }
  test::TestRig rig;
};

TEST_F(ImageTest, PlanesAddUpToTheColourNumberLeftmostPixelInTheTopBit) {
  // Two pixels: plane 0 and plane 2 set for the first, plane 1 and plane 2 for the second.
  Install("TWO.FCE", FileWithLength(8, {0x02, 0x00, 0x01, 0x00, 0x80, 0x40, 0xC0, 0x00}));
  // The first four data bytes say 2 x 1, then comes one byte per plane. The top bit is set in 0x80
  // and 0xC0, planes 0 and 2, so the first pixel is 1 + 4 = 5. The next bit is set in 0x40 and
  // 0xC0, planes 1 and 2, so the second is 2 + 4 = 6.
  ShowImageFile(rig.run.display(), rig.run.platform.drive, rig.run.screen, "TWO.FCE", 10, 20);
  EXPECT_EQ(At(10, 20), 5);
  EXPECT_EQ(At(11, 20), 6);
  EXPECT_EQ(At(12, 20), 0);
}

TEST_F(ImageTest, EveryColourSurvivesEncodingAndLoading) {
  // 13 pixels wide, so the last byte of each plane row has bits beyond the width;
  // 16 wide, so each row fills its bytes.
  constexpr int kHeight = 3;
  for (const int width : {13, 16}) {
    std::vector<Colour> pixels;
    for (int i = 0; i < width * kHeight; ++i)
      pixels.push_back(static_cast<Colour>((i + width) % 16));
    const std::string name = "ALL" + std::to_string(width) + ".FCE";
    Install(name, PictureFileBytes(EncodePixels(width, kHeight, pixels)));
    rig.display.FilledBox(0, 0, 639, 349, 9);
    ShowImageFile(rig.run.display(), rig.run.platform.drive, rig.run.screen, name, 600, 340);
    for (int i = 0; i < width * kHeight; ++i) {
      EXPECT_EQ(At(600 + i % width, 340 + i / width), (i + width) % 16) << width << ": " << i;
    }
    // The ground of colour 9 must survive just right of, left of and above the picture. At 13
    // wide, a plane row has 3 spare bits that would show up on the right if they were drawn.
    EXPECT_EQ(At(600 + width, 340), 9);
    EXPECT_EQ(At(599, 340), 9);
    EXPECT_EQ(At(600, 339), 9);
  }
}

TEST_F(ImageTest, BitsBeyondTheWidthAreIgnored) {
  Bytes image = SolidImage(3, 1, 0);
  // A row 3 wide uses the top three bits of its byte, and 0x1F is the other five. If they were
  // drawn, pixel 3 would turn 15 instead of staying 9.
  for (std::size_t i = 4; i < image.size(); ++i)
    image[i] = 0x1F;  // only padding bits set
  Install("PAD.FCE", PictureFileBytes(image));
  rig.display.FilledBox(0, 0, 639, 349, 9);
  ShowImageFile(rig.run.display(), rig.run.platform.drive, rig.run.screen, "PAD.FCE", 0, 0);
  EXPECT_EQ(At(0, 0), 0);
  EXPECT_EQ(At(2, 0), 0);
  EXPECT_EQ(At(3, 0), 9);
}

TEST_F(ImageTest, BytesAfterTheLengthAreNotLoaded) {
  Bytes file = PictureFileBytes(SolidImage(4, 4, 12));
  file.insert(file.end(), 300, 0xEE);
  Install("LONG.FCE", file);
  // Of the 307 bytes, 300 are those added above and 7 are the file header, which is not handed
  // back either.
  EXPECT_EQ(LoadImageFile(rig.run.platform.drive, "LONG.FCE", kPictureBufferBytes).size(),
            file.size() - 307);
}

TEST_F(ImageTest, TheFullBufferIsAllowed) {
  // A length equal to the buffer is still accepted; the limit is passed only by one byte more.
  Bytes data(kGlyphSetBufferBytes, 0);
  Install("FULL.SET", FileWithLength(kGlyphSetBufferBytes, data));
  EXPECT_EQ(LoadImageFile(rig.run.platform.drive, "FULL.SET", kGlyphSetBufferBytes).size(),
            kGlyphSetBufferBytes);
}

// One bad file and how it is used: buffer_bytes goes to LoadImageFile, x and y go to PutImage, and
// reason is the text expected after the file name in the message.
struct BrokenFile {
  const char* what;
  Bytes bytes;
  std::size_t buffer_bytes;
  int x;
  int y;
  const char* reason;
};

TEST_F(ImageTest, EveryBrokenPictureEndsTheRunWithItsReasonAndDrawsNothing) {
  // Ten pixels need 2 bytes per plane row, so this image has 4 + 10 * 4 * 2 = 84 bytes. Several
  // cases miss that by one: 85 bytes promised, 83 promised when the rows need 84, or a buffer of
  // 83.
  const Bytes good = SolidImage(10, 10, 12);
  // The edge cases are out by one pixel: 631 + 10 = 641 of 640 columns and 341 + 10 = 351 of 350
  // rows. The file with 65535 bytes is complete, so that only the buffer size can be the reason.
  const BrokenFile cases[] = {
      {"empty file", {}, kPictureBufferBytes, 0, 0, "not a picture file"},
      {"wrong signature",
       {0xFE, 0, 0, 0, 0, 4, 0, 1, 0, 1, 0},
       kPictureBufferBytes,
       0,
       0,
       "not a picture file"},
      {"header cut short",
       {0xFD, 0, 0, 0, 0, 4},
       kPictureBufferBytes,
       0,
       0,
       "picture data cut short"},
      {"fewer data bytes than the length", FileWithLength(good.size() + 1, good),
       kPictureBufferBytes, 0, 0, "picture data cut short"},
      {"length over the picture buffer", FileWithLength(65535, Bytes(65535, 0)),
       kPictureBufferBytes, 0, 0, "picture larger than its buffer"},
      {"length over a small buffer", FileWithLength(good.size(), good), good.size() - 1, 0, 0,
       "picture larger than its buffer"},
      {"past the right edge", PictureFileBytes(good), kPictureBufferBytes, 631, 0,
       "picture reaches past the screen edge"},
      {"past the bottom edge", PictureFileBytes(good), kPictureBufferBytes, 0, 341,
       "picture reaches past the screen edge"},
      {"size header past the data", FileWithLength(3, {10, 0, 10}), kPictureBufferBytes, 0, 0,
       "picture data cut short"},
      {"rows past the data", FileWithLength(good.size() - 1, good), kPictureBufferBytes, 0, 0,
       "picture data cut short"},
      {"huge size in a tiny file", FileWithLength(4, {0xFF, 0xFF, 0xFF, 0xFF}), kPictureBufferBytes,
       0, 0, "picture data cut short"},
  };
  for (const BrokenFile& broken : cases) {
    SCOPED_TRACE(broken.what);
    Install("BAD.FCE", broken.bytes);
    // Each case needs a blank page, since the whole page is compared below.
    rig.display.SetMode();
    const RunEnd end = rig.ExpectEnd([&] {
      const Bytes data = LoadImageFile(rig.run.platform.drive, "BAD.FCE", broken.buffer_bytes);
      PutImage(rig.run.display(), "BAD.FCE", data, 0, broken.x, broken.y);
    });
    EXPECT_EQ(end.exit_code(), 1);
    EXPECT_EQ(end.message(), std::string("truv: BAD.FCE: ") + broken.reason);
    // Size and position must be checked before the first pixel is drawn: at y = 341 nine of the
    // ten rows would still fit, and none of them may appear.
    EXPECT_EQ(rig.display.page(0), Display::Page{});
  }
}

TEST_F(ImageTest, AMissingPictureIsAFileError) {
  RunEnd end = rig.ExpectEnd([&] {
    ShowImageFile(rig.run.display(), rig.run.platform.drive, rig.run.screen, "NONE.FCE", 0, 0);
  });
  EXPECT_EQ(end.exit_code(), 1);
  EXPECT_EQ(end.message(), "truv: NONE.FCE: file not found");
  // A missing directory gives another message than a missing file, and the name appears in it just
  // as it was passed in.
  end = rig.ExpectEnd([&] {
    ShowImageFile(rig.run.display(), rig.run.platform.drive, rig.run.screen, "\\PICS\\NONE.FCE", 0,
                  0);
  });
  EXPECT_EQ(end.exit_code(), 1);
  EXPECT_EQ(end.message(), "truv: \\PICS\\NONE.FCE: path not found");
}

TEST_F(ImageTest, AnEmptyImageDrawsNothing) {
  Install("WIDE.FCE", PictureFileBytes(SolidImage(0, 30, 12)));
  Install("FLAT.FCE", PictureFileBytes(SolidImage(40, 0, 12)));
  // A width or height of 0 is not an error, even at the last column or the last row.
  ShowImageFile(rig.run.display(), rig.run.platform.drive, rig.run.screen, "WIDE.FCE", 639, 0);
  ShowImageFile(rig.run.display(), rig.run.platform.drive, rig.run.screen, "FLAT.FCE", 0, 349);
  EXPECT_EQ(rig.display.page(0), Display::Page{});
}

TEST_F(ImageTest, AnImageTouchingTheBottomRightCornerFits) {
  Install("EDGE.FCE", PictureFileBytes(SolidImage(10, 10, 14)));
  // 630 + 10 = 640 and 340 + 10 = 350, so this is the farthest corner at which a 10 x 10 picture
  // is accepted.
  ShowImageFile(rig.run.display(), rig.run.platform.drive, rig.run.screen, "EDGE.FCE", 630, 340);
  EXPECT_EQ(At(639, 349), 14);
  EXPECT_EQ(At(629, 349), 0);
}

// A letter set whose letter n is a 6 x 7 block of colour n % 15 + 1.
Bytes BlockLetters(std::size_t size) {
  // Letter n starts at kLetterSlotBytes * (n - 1). Its image takes 4 + 7 * 4 = 32 bytes and the
  // rest of the slot stays 0; a letter is left out if its slot does not fit in size. Colours run
  // from 1 to 15, so a drawn letter differs from a black screen: letter 26 gets 26 % 15 + 1 = 12.
  Bytes data(size, 0);
  for (int n = 1; n <= kLetterCount && static_cast<std::size_t>(kLetterSlotBytes * n) <= size;
       ++n) {
    const Bytes image = SolidImage(6, 7, static_cast<Colour>(n % 15 + 1));
    std::copy(image.begin(), image.end(), data.begin() + kLetterSlotBytes * (n - 1));
  }
  return data;
}

TEST_F(ImageTest, GlyphsComeFromTheirHundredByteSlots) {
  Install("TRUV/CHARS.SET", PictureFileBytes(BlockLetters(2600)));
  LoadGlyphSet(rig.run.platform.drive, rig.run.screen);
  for (int n = 1; n <= 26; ++n) {
    // All letters are drawn at the same place, so without clearing, the pixels of the letter
    // before could pass for this one.
    rig.display.SetMode();
    DrawGlyph(rig.run.display(), rig.run.screen, n, 100, 50);
    EXPECT_EQ(At(100, 50), n % 15 + 1) << n;
    EXPECT_EQ(At(105, 56), n % 15 + 1) << n;
    EXPECT_EQ(At(106, 50), 0) << n;
    EXPECT_EQ(At(100, 57), 0) << n;
  }
}

TEST_F(ImageTest, GlyphsOutsideTheAlphabetDrawNothing) {
  Install("TRUV/CHARS.SET", PictureFileBytes(BlockLetters(2600)));
  LoadGlyphSet(rig.run.platform.drive, rig.run.screen);
  DrawGlyph(rig.run.display(), rig.run.screen, 0, 100, 50);
  DrawGlyph(rig.run.display(), rig.run.screen, 27, 100, 50);
  DrawGlyph(rig.run.display(), rig.run.screen, -3, 100, 50);
  EXPECT_EQ(rig.display.page(0), Display::Page{});
}

TEST_F(ImageTest, AGlyphReplacesThePixelsUnderIt) {
  Bytes letters = BlockLetters(2600);
  const Bytes hollow = EncodePixels(2, 1, std::vector<Colour>{0, 15});
  // The 8 bytes of hollow replace the start of the first letter, its size included, so it becomes
  // 2 x 1. Its colour 0 pixel is drawn like any other, and the pixel at 22 is beyond the new width
  // and keeps colour 4.
  std::copy(hollow.begin(), hollow.end(), letters.begin());
  Install("TRUV/CHARS.SET", PictureFileBytes(letters));
  LoadGlyphSet(rig.run.platform.drive, rig.run.screen);
  rig.display.FilledBox(0, 0, 639, 349, 4);
  DrawGlyph(rig.run.display(), rig.run.screen, 1, 20, 30);
  EXPECT_EQ(At(20, 30), 0);
  EXPECT_EQ(At(21, 30), 15);
  EXPECT_EQ(At(22, 30), 4);
}

TEST_F(ImageTest, AGlyphAtTheScreenEdgeIsCutOffThere) {
  Install("TRUV/CHARS.SET", PictureFileBytes(BlockLetters(2600)));
  LoadGlyphSet(rig.run.platform.drive, rig.run.screen);
  // The letter would cover columns 636 to 641 and rows 345 to 351, past 639 and 349. A picture
  // there would end the run; a glyph is clipped.
  DrawGlyph(rig.run.display(), rig.run.screen, 2, 636, 345);
  EXPECT_EQ(At(639, 349), 3);
  EXPECT_EQ(At(636, 345), 3);
}

TEST_F(ImageTest, TheLetterSetMustHoldTheWholeImageOfZ) {
  const Bytes letters = BlockLetters(2600);
  // The last letter starts at 25 * 100 = 2500 and takes 4 size bytes and 7 rows of 4, so it ends
  // at 2532. The unused rest of its slot may be missing, but not one byte before that.
  const std::size_t end_of_z = 2500 + 4 + 7 * 4;
  Install("TRUV/CHARS.SET", PictureFileBytes(Bytes(letters.begin(), letters.begin() + end_of_z)));
  LoadGlyphSet(rig.run.platform.drive, rig.run.screen);
  EXPECT_EQ(rig.run.screen.GlyphSet.size(), end_of_z);

  Install("TRUV/CHARS.SET",
          PictureFileBytes(Bytes(letters.begin(), letters.begin() + end_of_z - 1)));
  const RunEnd end = rig.ExpectEnd([&] { LoadGlyphSet(rig.run.platform.drive, rig.run.screen); });
  EXPECT_EQ(end.exit_code(), 1);
  EXPECT_EQ(end.message(), "truv: \\TRUV\\CHARS.SET: letter images cut short");
}

TEST_F(ImageTest, TheLetterSetBufferIsTwentyThousandBytes) {
  // Length and data agree at 20001 bytes, so only the buffer limit can be the reason for the
  // failure.
  Install("TRUV/CHARS.SET", FileWithLength(20001, Bytes(20001, 0)));
  const RunEnd end = rig.ExpectEnd([&] { LoadGlyphSet(rig.run.platform.drive, rig.run.screen); });
  EXPECT_EQ(end.message(), "truv: \\TRUV\\CHARS.SET: picture larger than its buffer");
}

TEST_F(ImageTest, ALetterWhoseImageRunsPastTheSetDrawsNothing) {
  Bytes letters = BlockLetters(2600);
  letters[3] = 0x08;  // "A" claims 2,055 rows, far more than the set holds
  Install("TRUV/CHARS.SET", PictureFileBytes(letters));
  LoadGlyphSet(rig.run.platform.drive, rig.run.screen);
  // Loading accepts the set although one image is too tall, so the check falls to DrawGlyph: 2,055
  // rows of 4 bytes need 8,220, and the set has 2,600. The letters beside it still work.
  DrawGlyph(rig.run.display(), rig.run.screen, 1, 0, 0);
  EXPECT_EQ(rig.display.page(0), Display::Page{});
  DrawGlyph(rig.run.display(), rig.run.screen, 2, 0, 0);
  EXPECT_EQ(At(0, 0), 3);
}

TEST_F(ImageTest, WithoutALetterSetGlyphsDrawNothing) {
  // LoadGlyphSet has not run here, so there is no image to read and the call must simply do
  // nothing.
  DrawGlyph(rig.run.display(), rig.run.screen, 1, 0, 0);
  EXPECT_EQ(rig.display.page(0), Display::Page{});
}

}  // namespace
}  // namespace truv
