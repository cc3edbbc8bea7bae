/*
 * Checks the four player panels by drawing them and reading the screen back pixel by pixel. The
 * helpers build the input files byte by byte: pictures of one solid colour, so that a single pixel
 * tells which picture was drawn, and a letter set whose colours encode the letter, so that text
 * can be decoded. The fixture writes the standard pictures and loads the letters; a test then
 * writes the registry, sets the names and calls DrawPlayerPanels, which needs all three in place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/panels.h"
#include "screen/geometry.h"
#include "screen/image.h"
#include "support/record_bytes.h"
#include "support/test_rig.h"

namespace truv {
namespace {

using test::RegistryRecord;

// Low byte first: 300 is stored as 0x2C, 0x01. Bits above the lower 16 are dropped.
void PutWord(std::string& bytes, int value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>((value >> 8) & 0xFF);
}

// The image data of a picture of the given pixels, w x h, rows top first.
std::string ImageData(int width, int height, const std::vector<int>& pixels) {
  std::string data;
  PutWord(data, width);
  PutWord(data, height);
  // Widths are rounded up to whole bytes, and a row holds its four planes one after another,
  // leftmost pixel in the top bit. For two pixels of colour 7 the planes are C0, C0, C0 and 00, so
  // a 2 x 2 picture takes 4 + 2 * 4 = 12 bytes.
  const int row_bytes = (width + 7) / 8;
  for (int y = 0; y < height; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      std::string plane_row(static_cast<std::size_t>(row_bytes), '\0');
      for (int x = 0; x < width; ++x) {
        if (pixels[static_cast<std::size_t>(y * width + x)] & (1 << plane)) {
          plane_row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
        }
      }
      data += plane_row;
    }
  }
  return data;
}

// Seven bytes stand before the data: the lead byte, two zero words and the length of the data,
// which must fit in a word.
std::string ImageFile(const std::string& data) {
  std::string file = "\xFD";
  PutWord(file, 0);
  PutWord(file, 0);
  PutWord(file, static_cast<int>(data.size()));
  return file + data;
}

std::string SolidPicture(int colour) {
  return ImageFile(ImageData(2, 2, std::vector<int>(4, colour)));
}

// Letter n is a 2 x 1 image whose two colours spell n, so the screen can be read back.
std::vector<std::uint8_t> CodedGlyphSet() {
  std::string data;
  for (int n = 1; n <= kLetterCount; ++n) {
    // Both colours start at 1, so a pixel of 0 can only mean that no letter stands there. Letter
    // 16, P, gets the colours 2 and 3.
    std::string letter = ImageData(2, 1, {1 + (n - 1) / 13, 1 + (n - 1) % 13});
    // Each letter is filled up to a full slot, so that letter n starts at (n - 1) *
    // kLetterSlotBytes.
    letter.resize(kLetterSlotBytes, '\0');
    data += letter;
  }
  return {data.begin(), data.end()};
}

// The name field is 25 characters wide after the two-letter tag, so the base name starts at offset
// 27. A longer name would be cut there.
std::string PictureRecord(std::string_view name, std::string_view base) {
  std::string data = "CN" + std::string(name);
  data.resize(27, ' ');
  return RegistryRecord(data + std::string(base));
}

// These two differ from each other and from the colours 1 to 4 that the tests give to assigned
// pictures.
constexpr int kStandardColour = 7;
constexpr int kEmptySlotColour = 8;

class PlayerPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.MakeTruvFolder();
    ApplyPlayerDefaults(rig.run.game);
    rig.run.screen.GlyphSet = CodedGlyphSet();
    Picture("NPH", kStandardColour);
    Picture("NPY", kEmptySlotColour);
  }
  void Registry(const std::string& records) const {
    // The first record names the picture folder; the picture entries of the test follow it.
    test::WriteFile(rig.drive_dir() / "TRUV" / "TRUV-CFG.DAT",
                    RegistryRecord("P\\PICS\\") + records);
  }
  void Picture(const std::string& base, int colour) const {
    test::WriteFile(rig.drive_dir() / "PICS" / (base + ".FCE"), SolidPicture(colour));
  }
  void Names(const std::vector<std::string>& names) {
    // Slots without a given name are blanked first. The given names are stored unpadded, so "" and
    // a row of blanks both occur as empty names.
    for (int slot = 1; slot <= 4; ++slot) {
      rig.run.game.PlayerName[slot] = std::string(kNameWidth, ' ');
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
      rig.run.game.PlayerName[i + 1] = names[i];
    }
  }
  int At(Point p) const { return rig.display.PixelAt(p.x, p.y); }
  // The letters written from the start of a line; a gap reads as "_".
  std::string LineAt(Point start, int length) const {
    std::string text;
    for (int p = 0; p < length; ++p) {
      const int high = rig.display.PixelAt(start.x + 6 * p, start.y);
      const int low = rig.display.PixelAt(start.x + 6 * p + 1, start.y);
      // Reverses the coding of CodedGlyphSet: the colours 2 and 3 give 'A' + 13 + 2, which is P.
      // Letters stand 6 pixels apart.
      text += high == 0 ? '_' : static_cast<char>('A' + (high - 1) * 13 + (low - 1));
    }
    return text;
  }
  Point Below(Point p) const { return {p.x, p.y + 7}; }
  test::TestRig rig;
};

TEST_F(PlayerPanelsTest, TakingPartFollowsTheNames) {
  Registry("");
  Names({"ALICE", "", " LEADING BLANK", "BOB"});
  // The old values are neither 0 nor 1, so a slot that was not written would show. Slot 3 takes
  // part although its name starts with a blank.
  rig.run.game.TakingPart = {9, 9, 9, 9, 9};
  DrawPlayerPanels(rig.run);
  EXPECT_EQ(rig.run.game.TakingPart[1], 1);
  EXPECT_EQ(rig.run.game.TakingPart[2], 0);
  EXPECT_EQ(rig.run.game.TakingPart[3], 1);
  EXPECT_EQ(rig.run.game.TakingPart[4], 1);
}

TEST_F(PlayerPanelsTest, TheNameSplitsAtItsFirstBlank) {
  Registry("");
  // Only the first blank is dropped: the second one in "JO  KING" opens the lower line. Hyphen,
  // apostrophe, digit and small letters leave gaps.
  Names({"MARY ANN SMITH", "CHER", "JO  KING", "ANN-MARIE O'NEIL 2nd"});
  DrawPlayerPanels(rig.run);
  EXPECT_EQ(LineAt(kPlayerSlots[1].name_label, 6), "MARY__");
  EXPECT_EQ(LineAt(Below(kPlayerSlots[1].name_label), 11), "ANN_SMITH__");
  EXPECT_EQ(LineAt(kPlayerSlots[2].name_label, 5), "CHER_");
  EXPECT_EQ(LineAt(Below(kPlayerSlots[2].name_label), 3), "___");
  EXPECT_EQ(LineAt(Below(kPlayerSlots[3].name_label), 6), "_KING_");
  EXPECT_EQ(LineAt(kPlayerSlots[4].name_label, 10), "ANN_MARIE_");
  EXPECT_EQ(LineAt(Below(kPlayerSlots[4].name_label), 10), "O_NEIL____");
}

TEST_F(PlayerPanelsTest, AnEmptySlotReadsNotPlayingAtPresentOverTheEmptySlotPicture) {
  // The entry for BOB must have no effect, as no slot has that name.
  Registry(PictureRecord("BOB", "BOBPIC"));
  Picture("BOBPIC", 3);
  Names({"ALICE", ""});
  DrawPlayerPanels(rig.run);
  EXPECT_EQ(LineAt(kPlayerSlots[2].name_label, 12), "NOT_PLAYING_");
  EXPECT_EQ(LineAt(Below(kPlayerSlots[2].name_label), 11), "AT_PRESENT_");
  EXPECT_EQ(At(kPlayerSlots[2].standard_picture), kEmptySlotColour);
  EXPECT_EQ(At(kPlayerSlots[1].standard_picture), kStandardColour);
}

// The search compares names as they are, so a picture entry with a blank name
// belongs to the empty slots.
TEST_F(PlayerPanelsTest, APictureEntryWithABlankNameIsTheEmptySlotsPicture) {
  Registry(PictureRecord("", "GHOST"));
  Picture("GHOST", 3);
  Names({"ALICE", ""});
  DrawPlayerPanels(rig.run);
  EXPECT_EQ(At(kPlayerSlots[2].assigned_picture), 3);
  EXPECT_EQ(At(kPlayerSlots[1].standard_picture), kStandardColour);
  EXPECT_EQ(LineAt(kPlayerSlots[2].name_label, 12), "NOT_PLAYING_");
}

TEST_F(PlayerPanelsTest, ANameStartingWithABlankReadsNotPlaying) {
  Registry("");
  Names({" ALICE"});
  DrawPlayerPanels(rig.run);
  EXPECT_EQ(LineAt(kPlayerSlots[1].name_label, 12), "NOT_PLAYING_");
  EXPECT_EQ(LineAt(Below(kPlayerSlots[1].name_label), 10), "AT_PRESENT");
  // Text and picture are decided separately: the slot reads as not playing but gets the picture of
  // a named player, because the name as a whole is not blank.
  EXPECT_EQ(At(kPlayerSlots[1].standard_picture), kStandardColour);
}

TEST_F(PlayerPanelsTest, TheFirstMatchingEntryWithABaseNameWins) {
  // The first entry matches but has no base name, so the search goes on; ALICEX shows that a name
  // must match in full, not just at its start.
  Registry(PictureRecord("ALICE", "") + PictureRecord("ALICEX", "WRONG") +
           PictureRecord("ALICE", "FIRST") + PictureRecord("ALICE", "SECOND"));
  Picture("WRONG", 1);
  Picture("FIRST", 2);
  Picture("SECOND", 3);
  Names({"ALICE"});
  DrawPlayerPanels(rig.run);
  EXPECT_EQ(At(kPlayerSlots[1].assigned_picture), 2);
  EXPECT_EQ(
      rig.display.PixelAt(kPlayerSlots[1].standard_picture.x, kPlayerSlots[1].standard_picture.y),
      0);
}

TEST_F(PlayerPanelsTest, AssignedAndStandardPicturesStandAtTheirPositions) {
  Registry(PictureRecord("ANN", "ANN") + PictureRecord("BOB", "BOB"));
  Picture("ANN", 1);
  Picture("BOB", 2);
  // Names and entries are in different slots and order: the first entry belongs to slot 2, the
  // second to slot 3.
  Names({"NOBODY", "ANN", "BOB", ""});
  DrawPlayerPanels(rig.run);
  EXPECT_EQ(At(kPlayerSlots[1].standard_picture), kStandardColour);
  EXPECT_EQ(At({408, 2}), 0);  // a 2-pixel picture at 405 ends at 406
  EXPECT_EQ(At(kPlayerSlots[2].assigned_picture), 1);
  EXPECT_EQ(At(kPlayerSlots[3].assigned_picture), 2);
  EXPECT_EQ(At({405, 173}), 0);
  EXPECT_EQ(At(kPlayerSlots[4].standard_picture), kEmptySlotColour);
}

TEST_F(PlayerPanelsTest, TheRegistryIsReadAfreshForEverySlot) {
  // A slot's picture may be assigned after the panels were first drawn.
  Registry("");
  Names({"ALICE"});
  DrawPlayerPanels(rig.run);
  EXPECT_EQ(At(kPlayerSlots[1].standard_picture), kStandardColour);
  // The assigned picture has its own position, so the standard one left from the first drawing
  // cannot be mistaken for it.
  Registry(PictureRecord("ALICE", "ALICE"));
  Picture("ALICE", 4);
  DrawPlayerPanels(rig.run);
  EXPECT_EQ(At(kPlayerSlots[1].assigned_picture), 4);
}

TEST_F(PlayerPanelsTest, AMissingPictureFileEndsTheRunWithTheErrorReport) {
  Registry(PictureRecord("ALICE", "NOFILE"));
  Names({"ALICE"});
  const RunEnd end = rig.ExpectEnd([&] { DrawPlayerPanels(rig.run); });
  EXPECT_EQ(end.exit_code(), 1);
  // The search is limited to position 0, so the message must start with the path; the reason after
  // it is left open.
  EXPECT_EQ(end.message().rfind("truv: \\PICS\\NOFILE.FCE: ", 0), 0u) << end.message();
}

TEST_F(PlayerPanelsTest, AMissingStandardPictureEndsTheRunToo) {
  Registry("");
  // ALICE still finds her standard picture; the three empty slots need the removed one.
  std::filesystem::remove(rig.drive_dir() / "PICS" / "NPY.FCE");
  Names({"ALICE"});
  const RunEnd end = rig.ExpectEnd([&] { DrawPlayerPanels(rig.run); });
  EXPECT_EQ(end.exit_code(), 1);
  EXPECT_EQ(end.message().rfind("truv: \\PICS\\NPY.FCE: ", 0), 0u) << end.message();
}

}  // namespace
}  // namespace truv
