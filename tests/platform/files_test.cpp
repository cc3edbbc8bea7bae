#include "platform/files.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/run_end.h"
#include "support/test_rig.h"

namespace truv {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(DosDrive, RootPathsComeFromTheDriveOthersFromTheCurrentDirectory) {
  TempDir drive;
  TempDir current;
  WriteFile(drive.path() / "TRUV" / "TRUV-CFG.DAT", "x");
  const DosDrive dos(drive.path(), current.path());
  EXPECT_EQ(dos.Resolve("\\TRUV\\TRUV-CFG.DAT"), drive.path() / "TRUV" / "TRUV-CFG.DAT");
  EXPECT_EQ(dos.Resolve("C:\\TRUV\\TRUV-CFG.DAT"), drive.path() / "TRUV" / "TRUV-CFG.DAT");
  EXPECT_EQ(dos.Resolve("BOARD.001"), current.path() / "BOARD.001");
}

TEST(DosDrive, NamesMatchWithoutRegardToCase) {
  TempDir drive;
  WriteFile(drive.path() / "Pics" / "nph.fce", "x");
  const DosDrive dos(drive.path(), drive.path());
  EXPECT_EQ(dos.Resolve("\\PICS\\NPH.FCE"), drive.path() / "Pics" / "nph.fce");
  EXPECT_EQ(dos.Resolve("pics/NEW.FCE"), drive.path() / "Pics" / "NEW.FCE");
}

TEST(DosDrive, AMissingDirectoryIsAFileError) {
  TempDir drive;
  const DosDrive dos(drive.path(), drive.path());
  try {
    dos.Resolve("\\TRUV\\TRUV-CFG.DAT");
    FAIL() << "no error";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.exit_code(), 1);
    EXPECT_EQ(end.message(), "truv: \\TRUV\\TRUV-CFG.DAT: path not found");
  }
}

TEST(DosFile, CreatesMissingFilesAndNeverShortensThem) {
  TempDir drive;
  const DosDrive dos(drive.path(), drive.path());
  WriteFile(drive.path() / "TRUV" / "keep", "");
  {
    DosFile file = DosFile::Open(dos, "\\truv\\OUT.DAT", FileAccess::kReadWriteCreate);
    EXPECT_EQ(file.Length(), 0u);
    const std::array<std::uint8_t, 6> bytes = {'A', 'B', 'C', 'D', 'E', 'F'};
    file.WriteAt(0, bytes);
    file.Close();
  }
  {
    DosFile file = DosFile::Open(dos, "\\TRUV\\out.dat", FileAccess::kReadWriteCreate);
    const std::array<std::uint8_t, 2> bytes = {'x', 'y'};
    file.WriteAt(1, bytes);
    std::array<std::uint8_t, 10> read{};
    EXPECT_EQ(file.ReadAt(4, read), 2u);
    EXPECT_EQ(read[0], 'E');
    file.Close();
  }
  EXPECT_EQ(ReadFile(drive.path() / "TRUV" / "OUT.DAT"), "AxyDEF");
}

TEST(DosFile, ReadingAMissingFileIsAFileError) {
  TempDir drive;
  const DosDrive dos(drive.path(), drive.path());
  try {
    DosFile::Open(dos, "BOARD.001", FileAccess::kReadExisting);
    FAIL() << "no error";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.exit_code(), 1);
    EXPECT_EQ(end.message(), "truv: BOARD.001: file not found");
  }
  EXPECT_FALSE(std::filesystem::exists(drive.path() / "BOARD.001"));
}

}  // namespace
}  // namespace truv
