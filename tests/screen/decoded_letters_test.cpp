/*
 * Checks that letters drawn by DrawGlyph, which may reuse earlier decodings, match letters decoded
 * afresh from the same bytes. A set of random letters goes into the rig, through a file or
 * straight into GlyphSet, and each letter is then drawn on two displays whose pages must be equal.
 * The later tests change the set after its letters have been drawn, so that a decoding kept too
 * long would show.
 */
#include "screen/decoded_letters.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "screen/decoded_image.h"
#include "screen/image.h"
#include "support/test_rig.h"
#include "tools/art/image_encoder.h"

namespace truv {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Place {
  int x = 0;
  int y = 0;
};

// Inside the screen, and cut off at each edge.
constexpr Place kPlaces[] = {{100, 50}, {636, 20}, {300, 345}, {-3, 100}, {200, -4}, {635, 343}};

// A letter set of random plane bytes, padding bits too; letter n is n % 9 + 1
// pixels wide and n % 7 + 4 rows high.
Bytes RandomLetters(unsigned seed) {
  // The same seed gives the same set, which lets each change start from known letters.
  std::mt19937 random(seed);
  Bytes set(kLetterSlotBytes * kLetterCount, 0);
  for (int n = 1; n <= kLetterCount; ++n) {
    const int width = n % 9 + 1;
    const int height = n % 7 + 4;
    // Encoding a blank image supplies the size bytes and the right length; only the bytes after
    // the size are then made random. The image must fit in its slot, or the copy would run into
    // the next letter.
    Bytes image = EncodePixels(width, height,
                               std::vector<Colour>(static_cast<std::size_t>(width * height), 0));
    for (std::size_t i = kImageSizeBytes; i < image.size(); ++i)
      image[i] = static_cast<std::uint8_t>(random());
    std::copy(image.begin(), image.end(), set.begin() + kLetterSlotBytes * (n - 1));
  }
  return set;
}

// Letter n drawn as it always was: decoded from the set's bytes afresh.
void DrawUndecodedLetter(Display& display, const Bytes& set, int letter, Place at) {
  const std::size_t offset = static_cast<std::size_t>(kLetterSlotBytes) * (letter - 1);
  // A letter whose size or pixels would lie past the end of the set draws nothing.
  if (set.size() < offset + kImageSizeBytes)
    return;
  const int width = set[offset] | set[offset + 1] << 8;
  const int height = set[offset + 2] | set[offset + 3] << 8;
  if (set.size() - offset < ImageBytes(width, height))
    return;
  const DecodedImage image =
      DecodeImage(width, height, std::span(set).subspan(offset + kImageSizeBytes));
  display.PutPixels(at.x, at.y, image.width, image.height, image.pixels);
}

class DecodedLettersTest : public ::testing::Test {
 protected:
  // The TRUV folder must exist before this is called, so the tests that use it make the folder
  // first.
  void LoadLetterFile(const Bytes& set) {
    WriteBytes(rig.drive_dir() / "TRUV" / "CHARS.SET", PictureFileBytes(set));
    LoadGlyphSet(rig.run.platform.drive, rig.run.screen);
  }

  // Every letter at every place, each place on a fresh page, drawn twice (the
  // second time from what the first kept), against the letters decoded afresh.
  void ExpectLettersAsUndecoded(const Bytes& set, const std::string& what) {
    for (int letter = 1; letter <= kLetterCount; ++letter) {
      for (const Place at : kPlaces) {
        rig.display.SetMode();
        expected.SetMode();
        for (int time = 0; time < 2; ++time) {
          DrawGlyph(rig.run.display(), rig.run.screen, letter, at.x, at.y);
          DrawUndecodedLetter(expected, set, letter, at);
          // Compared with == inside ASSERT_TRUE so that a failure names the letter and place
          // instead of printing two whole pages.
          ASSERT_TRUE(rig.display.page(0) == expected.page(0))
              << what << ": letter " << letter << " at " << at.x << "," << at.y;
        }
      }
    }
  }

  test::TestRig rig;
  Display expected;
};

TEST_F(DecodedLettersTest, KeptLettersDrawAsLettersDecodedAfresh) {
  rig.MakeTruvFolder();
  const Bytes set = RandomLetters(1);
  LoadLetterFile(set);
  ExpectLettersAsUndecoded(set, "first drawing");
}

// Changes to a letter set that the kept decodings must notice.
struct LetterChange {
  const char* what;
  std::function<void(Bytes&)> change;
};

// The lowest bit is a visible pixel only in letters at least 8 wide, and padding in the rest.
// Widening takes letters of 8 pixels to 9, and so to two bytes a plane row. The last change sets
// the high byte of A's height, turning 5 rows into 8 * 256 + 5 = 2053.
const LetterChange kLetterChanges[] = {
    {"one pixel of each letter",
     [](Bytes& set) {
       for (int n = 0; n < kLetterCount; ++n)
         set[kLetterSlotBytes * n + kImageSizeBytes] ^= 0x80;
     }},
    {"the lowest bit of the first byte of each letter",
     [](Bytes& set) {
       for (int n = 0; n < kLetterCount; ++n)
         set[kLetterSlotBytes * n + kImageSizeBytes] ^= 0x01;
     }},
    {"each letter one pixel wider",
     [](Bytes& set) {
       for (int n = 0; n < kLetterCount; ++n)
         ++set[kLetterSlotBytes * n];
     }},
    {"each letter one row higher",
     [](Bytes& set) {
       for (int n = 0; n < kLetterCount; ++n)
         ++set[kLetterSlotBytes * n + 2];
     }},
    {"a whole new set", [](Bytes& set) { set = RandomLetters(2); }},
    {"A claiming more rows than the set holds", [](Bytes& set) { set[3] = 0x08; }},
};

TEST_F(DecodedLettersTest, ALetterFileChangedBetweenLoadsDrawsItsNewLetters) {
  rig.MakeTruvFolder();
  for (const LetterChange& change : kLetterChanges) {
    Bytes set = RandomLetters(1);
    LoadLetterFile(set);
    // Drawing before the change gives DrawGlyph the chance to keep decodings that the change then
    // makes stale.
    ExpectLettersAsUndecoded(set, std::string("before ") + change.what);
    change.change(set);
    LoadLetterFile(set);
    ExpectLettersAsUndecoded(set, std::string("after ") + change.what);
  }
}

TEST_F(DecodedLettersTest, ALetterSetReplacedInPlaceDrawsItsNewLetters) {
  for (const LetterChange& change : kLetterChanges) {
    Bytes set = RandomLetters(1);
    rig.run.screen.GlyphSet = set;
    ExpectLettersAsUndecoded(set, std::string("before ") + change.what);
    change.change(set);
    // No file is loaded here, so the new bytes in GlyphSet are the only sign that the letters have
    // changed.
    rig.run.screen.GlyphSet = set;
    ExpectLettersAsUndecoded(set, std::string("after ") + change.what);
  }
}

}  // namespace
}  // namespace truv
