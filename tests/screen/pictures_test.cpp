/*
 * Checks the full-screen pictures put together from four strips, the command line that goes before
 * their names, and pictures shown again from a drive in memory. Tests install the picture files,
 * replace or remove some, and compare the pages with the same screens drawn directly or with known
 * colours. LoadBackground fills page 0, leaves the same picture on page 1 and loads the letter
 * set; ShowBubbleScreen draws over page 0 and does not save its result. The last tests hold
 * ShowPicture, which can reuse a decoded picture, against a fresh read of the file.
 */
#include "screen/pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "platform/run_end.h"
#include "screen/image.h"
#include "screen/screen_state.h"
#include "support/test_rig.h"
#include "tools/art/image_encoder.h"
#include "tools/art/screens.h"

namespace truv {
namespace {

namespace fs = std::filesystem;

// Strips are numbered from 1, so entry 0 is only a filler. The heights add up to the 350 screen
// rows, and the strips start at rows 0, 91, 181 and 271.
constexpr int kStripHeights[5] = {0, 91, 90, 90, 79};

std::string PictureFile(int width, int height, Colour colour) {
  const std::vector<Colour> pixels(static_cast<std::size_t>(width) * height, colour);
  const std::vector<std::uint8_t> bytes = PictureFileBytes(EncodePixels(width, height, pixels));
  return std::string(bytes.begin(), bytes.end());
}

void WritePicture(const fs::path& path, int width, int height, Colour colour) {
  test::WriteFile(path, PictureFile(width, height, colour));
}

// Four full strips of one colour, named BASE.001 to BASE.004 in dir.
void WriteStrips(const fs::path& dir, const std::string& base, Colour colour) {
  for (int n = 1; n <= 4; ++n) {
    WritePicture(dir / (base + ".00" + std::to_string(n)), 640, kStripHeights[n], colour);
  }
}

class PicturesTest : public ::testing::Test {
 protected:
  // The command line is handed over when the rig is built, so tests that need another one use a
  // derived fixture that passes it here.
  explicit PicturesTest(std::string_view command_line = "") : rig(command_line) {
    rig.InstallPictures();
  }
  Colour At(int x, int y, int page = 0) const { return rig.display.PixelAt(x, y, page); }
  test::TestRig rig;
};

TEST_F(PicturesTest, TheGameScreenComesBackFromItsFilesPixelForPixel) {
  const auto drawn = std::make_unique<Display>();
  DrawGameScreen(*drawn);
  // Colour 13 covers the screen first, so a pixel the strips fail to reach would differ from the
  // drawn screen.
  rig.display.FilledBox(0, 0, 639, 349, 13);
  LoadBackground(rig.run.display(), rig.run.platform.drive, rig.run.screen, rig.run.CommandLine);
  EXPECT_EQ(rig.display.page(0), drawn->page(0));
  EXPECT_EQ(rig.display.page(1), drawn->page(0));
  EXPECT_EQ(rig.run.screen.GlyphSet.size(), 2600u);
}

TEST_F(PicturesTest, TheMessageScreenComesBackFromItsFilesAndSavesNothing) {
  const auto drawn = std::make_unique<Display>();
  DrawMessageScreen(*drawn);
  // The game screen is loaded first so that page 1 holds it; the message screen must not take its
  // place there.
  LoadBackground(rig.run.display(), rig.run.platform.drive, rig.run.screen, rig.run.CommandLine);
  ShowBubbleScreen(rig.run.display(), rig.run.platform.drive, rig.run.screen, rig.run.CommandLine);
  EXPECT_EQ(rig.display.page(0), drawn->page(0));
  EXPECT_NE(rig.display.page(1), drawn->page(0));
}

TEST_F(PicturesTest, ThePortraitsComeBackFromTheirFiles) {
  const auto drawn = std::make_unique<Display>();
  for (const auto& [name, draw] :
       {std::pair{"NPH.FCE", &DrawNamedPortrait}, std::pair{"NPY.FCE", &DrawEmptyPortrait}}) {
    SCOPED_TRACE(name);
    drawn->SetMode();
    draw(*drawn, 405, 2);
    rig.display.SetMode();
    ShowImageFile(rig.run.display(), rig.run.platform.drive, rig.run.screen, name, 405, 2);
    // The area read has a margin around the portrait, 25 columns to the left and 2 rows above,
    // where pixels must stay 0. A picture file larger than kPortraitWidth by kPortraitHeight would
    // be noticed there.
    for (int y = 0; y < 100; ++y) {
      for (int x = 380; x < 520; ++x) {
        const bool inside =
            x >= 405 && x < 405 + kPortraitWidth && y >= 2 && y < 2 + kPortraitHeight;
        ASSERT_EQ(At(x, y), inside ? drawn->PixelAt(x, y) : 0) << x << "," << y;
      }
    }
  }
}

TEST_F(PicturesTest, ANarrowOrShortStripLeavesTheRestOfItsBandBlack) {
  // The first file covers columns 0 to 319 of rows 91 to 180, the second rows 181 to 220 of a band
  // that ends at 270. What they leave uncovered must be 0 and not the 13 put there below, and page
  // 1 must get the same black.
  WritePicture(rig.drive_dir() / "BOARD.002", 320, 90, 12);
  WritePicture(rig.drive_dir() / "BOARD.003", 640, 40, 12);
  rig.display.FilledBox(0, 0, 639, 349, 13);
  LoadBackground(rig.run.display(), rig.run.platform.drive, rig.run.screen, rig.run.CommandLine);
  EXPECT_EQ(At(319, 91), 12);
  EXPECT_EQ(At(319, 180), 12);
  EXPECT_EQ(At(320, 91), 0);
  EXPECT_EQ(At(639, 180), 0);
  EXPECT_EQ(At(639, 220), 12);
  EXPECT_EQ(At(0, 221), 0);
  EXPECT_EQ(At(639, 270), 0);
  EXPECT_EQ(At(320, 91, 1), 0);
}

TEST_F(PicturesTest, ANarrowBubbleStripLeavesTheGameScreenVisible) {
  WritePicture(rig.drive_dir() / "BUBBLE.002", 320, 90, 12);
  LoadBackground(rig.run.display(), rig.run.platform.drive, rig.run.screen, rig.run.CommandLine);
  // The page is copied by value, as ShowBubbleScreen is about to draw over it.
  const Display::Page game = rig.display.page(0);
  ShowBubbleScreen(rig.run.display(), rig.run.platform.drive, rig.run.screen, rig.run.CommandLine);
  EXPECT_EQ(At(319, 150), 12);
  // This is the half of the second band that the narrow strip leaves out. ShowBubbleScreen does
  // not blacken it as LoadBackground does, so the game screen must still be there pixel for pixel.
  for (int y = 91; y <= 180; ++y) {
    for (int x = 320; x < 640; ++x) {
      ASSERT_EQ(At(x, y), game[y * 640 + x]) << x << "," << y;
    }
  }
}

TEST_F(PicturesTest, EveryCallReadsTheFilesAnew) {
  LoadBackground(rig.run.display(), rig.run.platform.drive, rig.run.screen, rig.run.CommandLine);
  ShowBubbleScreen(rig.run.display(), rig.run.platform.drive, rig.run.screen, rig.run.CommandLine);
  // The names and sizes stay and only the colour changes, so strips remembered from the call
  // before would show the old screen.
  WriteStrips(rig.drive_dir(), "BUBBLE", 10);
  ShowBubbleScreen(rig.run.display(), rig.run.platform.drive, rig.run.screen, rig.run.CommandLine);
  EXPECT_EQ(At(0, 0), 10);
  EXPECT_EQ(At(639, 349), 10);
  WriteStrips(rig.drive_dir(), "BOARD", 11);
  LoadBackground(rig.run.display(), rig.run.platform.drive, rig.run.screen, rig.run.CommandLine);
  EXPECT_EQ(At(200, 200), 11);
  EXPECT_EQ(At(200, 200, 1), 11);
}

TEST_F(PicturesTest, AMissingStripOrLetterSetEndsTheRun) {
  fs::remove(rig.drive_dir() / "BOARD.003");
  RunEnd end = rig.ExpectEnd([&] {
    LoadBackground(rig.run.display(), rig.run.platform.drive, rig.run.screen, rig.run.CommandLine);
  });
  EXPECT_EQ(end.exit_code(), 1);
  EXPECT_EQ(end.message(), "truv: BOARD.003: file not found");

  fs::remove(rig.drive_dir() / "BUBBLE.004");
  end = rig.ExpectEnd([&] {
    ShowBubbleScreen(rig.run.display(), rig.run.platform.drive, rig.run.screen,
                     rig.run.CommandLine);
  });
  EXPECT_EQ(end.message(), "truv: BUBBLE.004: file not found");

  // This puts the removed strips back, so that the letter set is the only thing missing for the
  // next call.
  rig.InstallPictures();
  fs::remove(rig.drive_dir() / "TRUV" / "CHARS.SET");
  end = rig.ExpectEnd([&] {
    LoadBackground(rig.run.display(), rig.run.platform.drive, rig.run.screen, rig.run.CommandLine);
  });
  EXPECT_EQ(end.message(), "truv: \\TRUV\\CHARS.SET: file not found");
}

TEST_F(PicturesTest, AStripTooTallForItsBandEndsTheRun) {
  // The last band starts at row 271 and has 79 rows; a strip of 80 would reach row 350, one past
  // the bottom.
  WritePicture(rig.drive_dir() / "BOARD.004", 640, 80, 12);
  const RunEnd end = rig.ExpectEnd([&] {
    LoadBackground(rig.run.display(), rig.run.platform.drive, rig.run.screen, rig.run.CommandLine);
  });
  EXPECT_EQ(end.exit_code(), 1);
  EXPECT_EQ(end.message(), "truv: BOARD.004: picture reaches past the screen edge");
}

class MailPicturesTest : public PicturesTest {
 protected:
  // The closing backslash is needed because the command line is put before the file name as it
  // stands. The names are then formed in capitals, as in C:\PICS\BOARD.001.
  MailPicturesTest() : PicturesTest("c:\\pics\\") {}
};

TEST_F(MailPicturesTest, TheCommandLineIsTheDirectoryOfTheStrips) {
  WriteStrips(rig.drive_dir() / "PICS", "BOARD", 14);
  WriteStrips(rig.drive_dir() / "PICS", "BUBBLE", 9);
  LoadBackground(rig.run.display(), rig.run.platform.drive, rig.run.screen, rig.run.CommandLine);
  EXPECT_EQ(At(0, 0), 14);
  EXPECT_EQ(At(639, 349), 14);
  ShowBubbleScreen(rig.run.display(), rig.run.platform.drive, rig.run.screen, rig.run.CommandLine);
  EXPECT_EQ(At(300, 200), 9);
}

TEST_F(MailPicturesTest, AMissingStripIsNamedWithTheCommandLine) {
  // No PICS directory is made here, so the message speaks of the path. The strips installed in the
  // drive's own directory must not be used instead.
  const RunEnd end = rig.ExpectEnd([&] {
    LoadBackground(rig.run.display(), rig.run.platform.drive, rig.run.screen, rig.run.CommandLine);
  });
  EXPECT_EQ(end.exit_code(), 1);
  EXPECT_EQ(end.message(), "truv: C:\\PICS\\BOARD.001: path not found");
}

class PrefixPicturesTest : public PicturesTest {
 protected:
  PrefixPicturesTest() : PicturesTest("NEW") {}
};

TEST_F(PrefixPicturesTest, ACommandLineWithoutASeparatorContinuesTheFileName) {
  // "NEW" and "BOARD.001" join to NEWBOARD.001 in the drive's own directory. The installed BOARD
  // strips are there too, so colour 3 tells which set was taken.
  WriteStrips(rig.drive_dir(), "NEWBOARD", 3);
  LoadBackground(rig.run.display(), rig.run.platform.drive, rig.run.screen, rig.run.CommandLine);
  EXPECT_EQ(At(100, 100), 3);
}

// How a show ended the run, or "shown".
std::string ShowOutcome(const std::function<void()>& show) {
  // A run that ends becomes plain text here, so failures can be compared like any other result.
  // Exceptions other than RunEnd go on to the caller.
  try {
    show();
    return "shown";
  } catch (const RunEnd& end) {
    return end.message();
  }
}

HeadlessSetup InMemory() {
  return {.drive_in_memory = true};
}

// A picture shown again on a drive in memory where nothing changed is drawn as
// kept; every show gives what a fresh read of the file as it is now gives,
// failures included.
TEST(ShowPicture, OnADriveInMemoryEveryShowIsWhatAFreshReadGives) {
  // Both machines get the same files and the same steps. The first shows them with ShowPicture and
  // a screen state that lasts through all steps; the second uses ShowImageFile and a
  // DecodedPictures of size 0, so it has nothing kept to fall back on.
  HeadlessMachine kept(InMemory());
  HeadlessMachine fresh(InMemory());
  ScreenState kept_screen;
  ScreenState fresh_screen;
  fresh_screen.decoded_pictures = std::make_shared<DecodedPictures>(0);
  const std::string blue = PictureFile(8, 2, 9);
  const std::string red = PictureFile(8, 2, 12);
  // One byte is missing at the end, while the length field still counts it.
  const std::string cut = red.substr(0, red.size() - 1);
  const struct {
    const char* what;
    const std::string* file;  // put before the show; none: left as it is
    bool remove;
    int x;
    int y;
  } steps[] = {
      {"first show", &blue, false, 0, 0},
      {"shown again", nullptr, false, 0, 0},
      {"at another corner", nullptr, false, 20, 30},
      {"past the screen edge", nullptr, false, 636, 0},
      {"changed", &red, false, 20, 30},
      {"cut short", &cut, false, 0, 0},
      {"whole again", &red, false, 0, 0},
      {"removed", nullptr, true, 0, 0},
      {"put back", &blue, false, 5, 5},
  };
  // The steps build on one another: neither the screens nor the kept pictures are reset in
  // between. At x = 636 a picture shown before without trouble ends at 636 + 8 = 644, past 640, so
  // the edge must be checked for kept pictures too. The last step brings back the first contents
  // after a removal.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    for (HeadlessMachine* machine : {&kept, &fresh}) {
      const fs::path file = machine->drive.drive_dir() / "PIC.FCE";
      if (step.file)
        machine->memory_files.Put(file, *step.file);
      if (step.remove)
        machine->memory_files.Remove(file);
    }
    const std::string kept_end = ShowOutcome(
        [&] { ShowPicture(kept.display, kept.drive, kept_screen, "PIC.FCE", step.x, step.y); });
    const std::string fresh_end = ShowOutcome([&] {
      ShowImageFile(fresh.display, fresh.drive, fresh_screen, "PIC.FCE", step.x, step.y);
    });
    EXPECT_EQ(kept_end, fresh_end);
    EXPECT_TRUE(kept.display.page(0) == fresh.display.page(0));
  }
  // The two machines could agree and both be wrong, so two pixels are compared with known colours:
  // (27, 31) is the last pixel of the red picture at (20, 30), and (12, 6) that of the blue one at
  // (5, 5).
  EXPECT_EQ(kept.display.PixelAt(27, 31), 12);
  EXPECT_EQ(kept.display.PixelAt(12, 6), 9);
}

TEST(ShowPicture, APictureKeptFromOneDriveInMemoryIsNotTakenForAnothers) {
  HeadlessMachine first(InMemory());
  HeadlessMachine second(InMemory());
  first.memory_files.Put(first.drive.drive_dir() / "PIC.FCE", PictureFile(8, 2, 9));
  second.memory_files.Put(second.drive.drive_dir() / "PIC.FCE", PictureFile(8, 2, 12));
  // The counts must be equal for the test to mean anything. With the same file name, the same
  // count and one shared store, only the drive itself is left to tell the two pictures apart.
  ASSERT_EQ(first.memory_files.change_count(), second.memory_files.change_count());
  ScreenState first_screen;
  ScreenState second_screen;
  second_screen.decoded_pictures = first_screen.decoded_pictures;
  // In round 0 the second machine meets the first one's picture already in the store, and in round
  // 1 the first machine comes back after the second one's.
  for (int round = 0; round < 2; ++round) {
    ShowPicture(first.display, first.drive, first_screen, "PIC.FCE", 0, 0);
    ShowPicture(second.display, second.drive, second_screen, "PIC.FCE", 0, 0);
    EXPECT_EQ(first.display.PixelAt(7, 1), 9) << round;
    EXPECT_EQ(second.display.PixelAt(7, 1), 12) << round;
  }
}

}  // namespace
}  // namespace truv
