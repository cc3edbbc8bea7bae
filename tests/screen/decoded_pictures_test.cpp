/*
 * Checks that planar picture data is turned into the right colour numbers and that keeping decoded
 * pictures changes nothing on the screen. The decoder is compared with PlanarPixel, a slow
 * bit-by-bit reading of the same bytes, on random image data. The keeping is tested first through
 * Decode alone and then through ShowImageFile on a rig's drive, where a DecodedPictures of size 0
 * stands for decoding anew. The random generators start from fixed numbers, so a picture that
 * fails comes back on the next run.
 */
#include "screen/decoded_pictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "screen/decoded_image.h"
#include "screen/image.h"
#include "support/test_rig.h"
#include "tools/art/image_encoder.h"

namespace truv {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Encoded(int width, int height, const std::vector<Colour>& pixels) {
  return EncodePixels(width, height, pixels);
}

// Pixel (x, y) of the encoded image read bit by bit from its planes.
Colour PlanarPixel(const Bytes& image, int x, int y) {
  // The width is a little-endian number in bytes 0 and 1, and the pixel data starts at byte 4. A
  // row is four plane rows of whole bytes, one after the other. In an image 9 wide a plane row
  // takes 2 bytes, so plane 2 of pixel (8, 1) is the top bit of byte 4 + (1 * 4 + 2) * 2 + 1 = 17.
  const int width = image[0] | image[1] << 8;
  const std::size_t plane_bytes = (static_cast<std::size_t>(width) + 7) / 8;
  Colour colour = 0;
  for (int plane = 0; plane < 4; ++plane) {
    const std::size_t at = 4 + (static_cast<std::size_t>(y) * 4 + plane) * plane_bytes + x / 8;
    if ((image[at] >> (7 - x % 8)) & 1)
      colour = static_cast<Colour>(colour | 1 << plane);
  }
  return colour;
}

TEST(DecodeImage, EveryPixelAsItsPlaneBitsGiveItAtEveryWidth) {
  std::mt19937 random(5);
  // Each width is a multiple of 8 or one pixel away from one, where the last byte of a plane row
  // is full, short of one pixel or holds just one.
  for (const int width : {1, 7, 8, 9, 15, 16, 17, 63, 64, 65, 95, 640}) {
    const int height = 3;
    Bytes image = EncodePixels(width, height, std::vector<Colour>(width * height, 0));
    // Starting at 4 keeps the size header that EncodePixels wrote; only the plane bytes become
    // random.
    for (std::size_t i = 4; i < image.size(); ++i)  // padding bits set too
      image[i] = static_cast<std::uint8_t>(random());
    const DecodedImage decoded =
        DecodeImage(width, height, std::span(image).subspan(kImageSizeBytes));
    ASSERT_EQ(decoded.pixels.size(), static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        ASSERT_EQ(decoded.pixels[static_cast<std::size_t>(y * width + x)], PlanarPixel(image, x, y))
            << "width " << width << " at " << x << "," << y;
      }
    }
  }
}

// An image decoded into again, larger or smaller than before, holds only the new picture.
TEST(DecodeImage, IntoAnImageUsedBeforeGivesWhatAFreshOneGets) {
  std::mt19937 random(11);
  DecodedImage reused;
  // The sizes go down as well as up, and 0 x 2 stands between two real pictures. Pixels left over
  // from the picture before would make the reused image longer than the fresh one, or different
  // from it.
  for (const auto& [width, height] :
       {std::pair{65, 3}, {9, 2}, {640, 1}, {1, 1}, {0, 2}, {17, 4}}) {
    Bytes image = EncodePixels(width, height, std::vector<Colour>(width * height, 0));
    for (std::size_t i = 4; i < image.size(); ++i)
      image[i] = static_cast<std::uint8_t>(random());
    const std::span rows = std::span(image).subspan(kImageSizeBytes);
    DecodeImageInto(width, height, rows, reused);
    const DecodedImage fresh = DecodeImage(width, height, rows);
    EXPECT_EQ(reused.width, width);
    EXPECT_EQ(reused.height, height);
    EXPECT_EQ(reused.pixels, fresh.pixels) << width << " x " << height;
  }
}

TEST(DecodedPictures, TheSameDataIsDecodedOnceOtherDataAgain) {
  DecodedPictures pictures;
  const Bytes red = Encoded(2, 1, {12, 12});
  const Bytes green = Encoded(2, 1, {10, 10});
  // Addresses are compared because equal pixels alone would not tell a kept picture from one
  // decoded a second time.
  const DecodedImage* first = &pictures.Decode("\\A.FCE", red, 2, 1);
  const DecodedImage* again = &pictures.Decode("\\A.FCE", red, 2, 1);
  EXPECT_EQ(first, again);
  EXPECT_EQ(again->pixels, (std::vector<Colour>{12, 12}));
  // The name stays and the data changes, so a lookup by name alone would give the red picture
  // here.
  EXPECT_EQ(pictures.Decode("\\A.FCE", green, 2, 1).pixels, (std::vector<Colour>{10, 10}));
  EXPECT_EQ(pictures.Decode("\\B.FCE", red, 2, 1).pixels, (std::vector<Colour>{12, 12}));
  EXPECT_EQ(pictures.Decode("\\A.FCE", green, 2, 1).pixels, (std::vector<Colour>{10, 10}));
}

// However many are kept, every picture comes back as its own data gives it.
TEST(DecodedPictures, ManyFilesAllComeBackRightHoweverManyAreKept) {
  // A limit of 1 has room for one of the twenty names and 0 for none, so pictures must come back
  // right even when they are pushed out at once.
  for (const std::size_t kept : {DecodedPictures::kMostEntries, std::size_t{1}, std::size_t{0}}) {
    DecodedPictures pictures(kept);
    for (int round = 0; round < 2; ++round) {
      for (int file = 0; file < 40; ++file) {
        // Names repeat after 20 files but colours after 16, so a name returns with other data each
        // time: \P0 gets colours 0 and 4 in round 0, then 1 and 5 in round 1. The second pixel, 15
        // minus the first, cannot equal it, so swapped pixels are noticed too.
        const auto colour = static_cast<Colour>((file + round) % 16);
        const auto other = static_cast<Colour>(15 - colour);
        const Bytes image = Encoded(2, 1, {colour, other});
        EXPECT_EQ(pictures.Decode("\\P" + std::to_string(file % 20), image, 2, 1).pixels,
                  (std::vector<Colour>{colour, other}))
            << kept << " kept, file " << file << ", round " << round;
      }
    }
  }
}

// Whole-width strips (decoded straight into the screen when nothing is kept) and
// smaller pictures over them: the same screen whether pictures are kept or not,
// every pixel as its plane bits give it.
TEST(DecodedPictures, PicturesShowTheSameKeptOrNot) {
  std::mt19937 random(640);
  const auto random_image = [&](int width, int height) {
    Bytes image = EncodePixels(width, height, std::vector<Colour>(width * height, 0));
    for (std::size_t i = 4; i < image.size(); ++i)
      image[i] = static_cast<std::uint8_t>(random());
    return image;
  };
  const Bytes strip = random_image(640, 9);
  const Bytes picture = random_image(37, 5);
  test::TestRig kept;
  test::TestRig unkept;
  // Set before anything is shown, so this rig decodes at every show, while the other one uses the
  // store it was built with.
  unkept.run.screen.decoded_pictures = std::make_shared<DecodedPictures>(0);
  for (test::TestRig* rig : {&kept, &unkept}) {
    for (const auto& [name, image] : {std::pair{"STRIP.001", &strip}, {"PIC.FCE", &picture}}) {
      const Bytes file = PictureFileBytes(*image);
      test::WriteFile(rig->drive_dir() / name, std::string(file.begin(), file.end()));
    }
    Display& display = rig->run.display();
    display.Text(3, 1, 14, "under the strip");
    // Each file is shown twice, so the second show can come from a kept picture. The picture at
    // (600, 33) lies within the first strip, rows 30 to 38, and the one at (3, 36) hangs over its
    // lower edge to row 40. The second strip ends on the last screen row, 341 + 8 = 349.
    for (const auto& [name, x, y] : {std::tuple{"STRIP.001", 0, 30},
                                     {"PIC.FCE", 600, 33},
                                     {"STRIP.001", 0, 341},
                                     {"PIC.FCE", 3, 36}}) {
      ShowImageFile(display, rig->run.platform.drive, rig->run.screen, name, x, y);
    }
  }
  ASSERT_TRUE(kept.display.page(0) == unkept.display.page(0));
  // Row 31 is above both smaller pictures, so row 1 of the strip must be there in full width. Rows
  // 341 and 349 are the first and last of the lower strip.
  for (int x = 0; x < 640; ++x) {
    ASSERT_EQ(unkept.display.PixelAt(x, 30 + 1), PlanarPixel(strip, x, 1)) << x;
    ASSERT_EQ(unkept.display.PixelAt(x, 341 + 8), PlanarPixel(strip, x, 8)) << x;
    ASSERT_EQ(unkept.display.PixelAt(x, 341), PlanarPixel(strip, x, 0)) << x;
  }
  EXPECT_EQ(unkept.display.PixelAt(3 + 36, 36 + 4), PlanarPixel(picture, 36, 4));
}

// A picture shown once and then spoilt on disk is read again and fails as any broken picture.
TEST(DecodedPictures, APictureSpoiltAfterItWasShownStillEndsTheRun) {
  for (const std::size_t kept : {DecodedPictures::kMostEntries, std::size_t{0}}) {
    SCOPED_TRACE(testing::Message() << kept << " kept");
    test::TestRig rig;
    rig.run.screen.decoded_pictures = std::make_shared<DecodedPictures>(kept);
    const Bytes file = PictureFileBytes(EncodePixels(8, 2, std::vector<Colour>(16, 9)));
    test::WriteFile(rig.drive_dir() / "PIC.FCE", std::string(file.begin(), file.end()));
    ShowImageFile(rig.run.display(), rig.run.platform.drive, rig.run.screen, "PIC.FCE", 0, 0);
    EXPECT_EQ(rig.display.PixelAt(7, 1), 9);
    // Only the last byte goes, so the length field still promises 4 + 2 * 4 = 12 data bytes where
    // 11 are left. The good picture decoded before must not hide that.
    test::WriteFile(rig.drive_dir() / "PIC.FCE", std::string(file.begin(), file.end() - 1));
    const RunEnd end = rig.ExpectEnd([&] {
      ShowImageFile(rig.run.display(), rig.run.platform.drive, rig.run.screen, "PIC.FCE", 0, 0);
    });
    EXPECT_EQ(end.exit_code(), 1);
    EXPECT_EQ(end.message(), "truv: PIC.FCE: picture data cut short");
    std::filesystem::remove(rig.drive_dir() / "PIC.FCE");
    // With the file gone, the picture kept from the first show must not be drawn in its place.
    const RunEnd gone = rig.ExpectEnd([&] {
      ShowImageFile(rig.run.display(), rig.run.platform.drive, rig.run.screen, "PIC.FCE", 0, 0);
    });
    EXPECT_EQ(gone.exit_code(), 1);
  }
}

}  // namespace
}  // namespace truv
