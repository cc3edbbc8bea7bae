/*
 * Checks how DOS paths are turned into host paths under a drive folder, and how files opened
 * through them are read, written, versioned and flushed. The tests lay out files in a temporary
 * folder with plain host calls, go through DosDrive::Resolve or DosFile::Open, and compare the
 * outcome with what the host itself shows. Failures arrive as a thrown RunEnd, so those tests make
 * the call inside a try block, fail on the line after it, and compare the message in the catch.
 * The drive outlives the files opened through it and counts their flushes.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <chrono>
#include <cstdio>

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
  // BOARD.001 exists in neither folder, and still resolves: a missing last name is no error here,
  // because the caller may be about to create it.
  EXPECT_EQ(dos.Resolve("BOARD.001"), current.path() / "BOARD.001");
}

TEST(DosDrive, NamesMatchWithoutRegardToCase) {
  TempDir drive;
  WriteFile(drive.path() / "Pics" / "nph.fce", "x");
  const DosDrive dos(drive.path(), drive.path());
  EXPECT_EQ(dos.Resolve("\\PICS\\NPH.FCE"), drive.path() / "Pics" / "nph.fce");
  // Only the folder part exists, so "pics" takes the host's spelling "Pics", while NEW.FCE matches
  // nothing and stays as typed. A forward slash separates names as a backslash does.
  EXPECT_EQ(dos.Resolve("pics/NEW.FCE"), drive.path() / "Pics" / "NEW.FCE");
}

TEST(DosDrive, AMissingDirectoryIsAFileError) {
  TempDir drive;
  const DosDrive dos(drive.path(), drive.path());
  try {
    // Here the folder is missing, not just the last name, so Resolve itself throws before any
    // open.
    dos.Resolve("\\TRUV\\TRUV-CFG.DAT");
    FAIL() << "no error";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.exit_code(), 1);
    // The message shows the DOS path as it was asked for, not the host path.
    EXPECT_EQ(end.message(), "truv: \\TRUV\\TRUV-CFG.DAT: path not found");
  }
}

// The drive looks a folder up once, and again when a name is no longer found in it.
TEST(DosDrive, AFolderRenamedOrRemovedDuringTheRunIsLookedUpAgain) {
  TempDir drive;
  WriteFile(drive.path() / "TRUV" / "TRUV-CFG.DAT", "x");
  const DosDrive dos(drive.path(), drive.path());
  EXPECT_EQ(dos.Resolve("\\TRUV\\TRUV-CFG.DAT"), drive.path() / "TRUV" / "TRUV-CFG.DAT");
  // The rename changes nothing but the case, so on a host that tells case apart the spelling found
  // earlier names no folder any more. The next Resolve must return "truv".
  std::filesystem::rename(drive.path() / "TRUV", drive.path() / "truv");
  EXPECT_EQ(dos.Resolve("\\TRUV\\TRUV-CFG.DAT"), drive.path() / "truv" / "TRUV-CFG.DAT");
  EXPECT_EQ(DosFile::Open(dos, "\\TRUV\\TRUV-CFG.DAT", FileAccess::kReadExisting).Length(), 1u);
  std::filesystem::remove_all(drive.path() / "truv");
  try {
    // Even the creating mode makes files, not folders: with the folder gone the open must end as
    // path not found.
    DosFile::Open(dos, "\\TRUV\\TRUV-CFG.DAT", FileAccess::kReadWriteCreate);
    ADD_FAILURE() << "no error";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.message(), "truv: \\TRUV\\TRUV-CFG.DAT: path not found");
  }
}

TEST(DosFile, TellsAnotherVersionOfTheFileFromTheOneItOpened) {
  TempDir drive;
  const std::filesystem::path host = drive.path() / "TRUV-CFG.DAT";
  WriteFile(host, "ANNA");
  const DosDrive dos(drive.path(), drive.path());
  // Opens the file afresh at each call, so the versions compared come from separate opens and not
  // from one handle held throughout.
  const auto version = [&] {
    return DosFile::Open(dos, "TRUV-CFG.DAT", FileAccess::kReadExisting).Version();
  };
  const FileVersion first = version();
  EXPECT_TRUE(version() == first);
  {
    // Mode "r+" overwrites without truncating or replacing the file. ANNA becomes BORA in the same
    // host file with the same four-byte length, so a version built from name and size would miss
    // it.
    std::FILE* in_place = std::fopen(host.c_str(), "r+");
    ASSERT_NE(in_place, nullptr);
    std::fputs("BORA", in_place);
    std::fclose(in_place);
  }
  // As a clock of coarse ticks shows it, at the latest.
  std::filesystem::last_write_time(
      host, std::filesystem::last_write_time(host) + std::chrono::seconds(1));
  const FileVersion written = version();
  EXPECT_FALSE(written == first) << "a write in place of the same length";
  // The replacement holds the same bytes and length as the file it displaces. Only its being
  // another host file, written at another time, can tell the two versions apart.
  WriteFile(drive.path() / "NEW", "BORA");
  std::filesystem::rename(drive.path() / "NEW", host);
  EXPECT_FALSE(version() == written) << "a replacement";
}

TEST(DosFile, CreatesMissingFilesAndNeverShortensThem) {
  TempDir drive;
  const DosDrive dos(drive.path(), drive.path());
  // The file "keep" is there to bring the folder TRUV into being, since opening a file for
  // creation does not make its folder.
  WriteFile(drive.path() / "TRUV" / "keep", "");
  {
    DosFile file = DosFile::Open(dos, "\\truv\\OUT.DAT", FileAccess::kReadWriteCreate);
    EXPECT_EQ(file.Length(), 0u);
    const std::array<std::uint8_t, 6> bytes = {'A', 'B', 'C', 'D', 'E', 'F'};
    file.WriteAt(0, bytes);
    file.Close();
  }
  {
    // Both parts of the path are spelt in another case than before, and must reach the existing
    // OUT.DAT instead of creating a second file.
    DosFile file = DosFile::Open(dos, "\\TRUV\\out.dat", FileAccess::kReadWriteCreate);
    const std::array<std::uint8_t, 2> bytes = {'x', 'y'};
    // Offsets 1 and 2 of ABCDEF are replaced, giving AxyDEF; the three bytes after them must
    // survive.
    file.WriteAt(1, bytes);
    std::array<std::uint8_t, 10> read{};
    // The read asks for ten bytes at offset 4 of a six-byte file, so it stops at the end and
    // returns 2, for E and F.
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
  // A failed open for reading must not leave an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(drive.path() / "BOARD.001"));
}

TEST(DosFile, AnythingButARegularFileIsAFileErrorAndNeverWaitedOn) {
  TempDir drive;
  const DosDrive dos(drive.path(), drive.path());
  // A plain open of a pipe for reading waits until a writer comes, and none comes here, so a
  // careless open would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((drive.path() / "BOARD.001").c_str(), 0644), 0);
  // This one is reached through a link: the kind of the target counts, and reading /dev/zero would
  // have no end.
  std::filesystem::create_symlink("/dev/zero", drive.path() / "BOARD.002");
  for (const FileAccess access : {FileAccess::kReadExisting, FileAccess::kReadWriteCreate}) {
    for (const char* name : {"BOARD.001", "BOARD.002"}) {
      try {
        DosFile::Open(dos, name, access);
        ADD_FAILURE() << "no error for " << name;
      } catch (const RunEnd& end) {
        EXPECT_EQ(end.message(), std::string("truv: ") + name + ": not a regular file");
      }
    }
  }
}

TEST(DosFile, CreatesNoFileThroughADanglingLink) {
  TempDir drive;
  const DosDrive dos(drive.path(), drive.path());
  std::filesystem::create_directories(drive.path() / "TRUV");
  // The link's target is relative to the folder TRUV, so it points to GONE.DAT at the top of the
  // drive. An ordinary creating open would follow the link and make that file.
  std::filesystem::create_symlink("../GONE.DAT", drive.path() / "TRUV" / "TRUV-IN.DAT");
  try {
    DosFile::Open(dos, "\\TRUV\\TRUV-IN.DAT", FileAccess::kReadWriteCreate);
    ADD_FAILURE() << "no error";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.message(), "truv: \\TRUV\\TRUV-IN.DAT: file not found");
  }
  EXPECT_FALSE(std::filesystem::exists(drive.path() / "GONE.DAT"));
}

TEST(DosFile, FlushesOnlyAFileThatWasWritten) {
  TempDir drive;
  const DosDrive dos(drive.path(), drive.path());
  WriteFile(drive.path() / "TRUV" / "TRUV-CFG.DAT", "ON");
  // None of these three opens writes a byte, though the last one creates NEW.DAT, so the count
  // must stay at zero.
  DosFile::Open(dos, "\\TRUV\\TRUV-CFG.DAT", FileAccess::kReadWriteCreate).Close();
  DosFile::Open(dos, "\\TRUV\\TRUV-CFG.DAT", FileAccess::kReadExisting).Close();
  DosFile::Open(dos, "\\TRUV\\NEW.DAT", FileAccess::kReadWriteCreate).Close();
  EXPECT_EQ(dos.flush_count(), 0u);
  DosFile written = DosFile::Open(dos, "\\TRUV\\NEW.DAT", FileAccess::kReadWriteCreate);
  const std::array<std::uint8_t, 1> byte = {'x'};
  written.WriteAt(0, byte);
  written.Close();
  EXPECT_EQ(dos.flush_count(), 1u);
}

TEST(DosDrive, DotDotNeverLeadsAboveTheDrive) {
  TempDir outer;
  const std::filesystem::path root = outer.path() / "DRIVE";
  WriteFile(root / "TRUV" / "TRUV-CFG.DAT", "x");
  std::filesystem::create_directories(root / "GAMES" / "TRUV");
  // The current folder lies one level below the root, so relative paths start in GAMES.
  const DosDrive dos(root, root / "GAMES");
  // A ".." at the root stays at the root. For example "..\..\..\TRUV" goes from GAMES to the root,
  // stays there twice, then enters TRUV. "TRUV\..\..\GAMES" goes down to GAMES/TRUV, back up to
  // GAMES, up to the root and down into GAMES again.
  const struct {
    const char* dos_path;
    std::filesystem::path host;
  } cases[] = {
      {"\\..\\TRUV\\TRUV-CFG.DAT", root / "TRUV" / "TRUV-CFG.DAT"},
      {"\\..\\..\\..\\TRUV\\TRUV-CFG.DAT", root / "TRUV" / "TRUV-CFG.DAT"},
      {"C:\\TRUV\\..\\..\\TRUV\\TRUV-CFG.DAT", root / "TRUV" / "TRUV-CFG.DAT"},
      {"..\\..\\..\\TRUV\\TRUV-CFG.DAT", root / "TRUV" / "TRUV-CFG.DAT"},
      {"TRUV\\..\\..\\GAMES\\X.DAT", root / "GAMES" / "X.DAT"},
      {".\\TRUV\\.\\X.DAT", root / "GAMES" / "TRUV" / "X.DAT"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dos.Resolve(c.dos_path), c.host) << c.dos_path;
}

TEST(DosDrive, ControlCharactersOfAPathAreShownEscapedInTheReport) {
  TempDir drive;
  const DosDrive dos(drive.path(), drive.path());
  try {
    // Bytes 0x1b, 0x07 and 0x9b are control characters and could act on a terminal that prints the
    // message, so they appear as written-out escapes. Byte 0xe1 is no control character and passes
    // through unchanged.
    DosFile::Open(dos, "\x1b[2J\x07NAME\x9b\xe1.DAT", FileAccess::kReadExisting);
    ADD_FAILURE() << "no error";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.message(), "truv: \\x1b[2J\\x07NAME\\x9b\xe1.DAT: file not found");
  }
}

}  // namespace
}  // namespace truv
