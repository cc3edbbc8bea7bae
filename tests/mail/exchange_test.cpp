/*
 * Checks how the incoming and outgoing mail records are read from and written to files in the TRUV
 * folder, byte by byte. The fixture makes the folder first, because reads and writes end the run
 * without it. Reading tests write TRUV-IN.DAT, call ReadInRecord, and look at the fields through
 * the In... functions, which take their values from rig.run.mail. Writing tests compare the bytes
 * of the whole file, so that a change outside the intended fields shows up.
 */
#include "mail/exchange.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_rig.h"

namespace truv::test {
namespace {

// An incoming record whose every byte is known: byte i holds 'a' + i % 26.
std::string PatternRecord(std::size_t length) {
  // No two neighbouring bytes are alike, so a field written one place off changes the comparison.
  std::string bytes(length, ' ');
  for (std::size_t i = 0; i < length; ++i)
    bytes[i] = static_cast<char>('a' + i % 26);
  return bytes;
}

class ExchangeTest : public ::testing::Test {
 protected:
  ExchangeTest() { rig.MakeTruvFolder(); }
  std::filesystem::path InFile() const { return rig.drive_dir() / "TRUV" / "TRUV-IN.DAT"; }
  std::filesystem::path OutFile() const { return rig.drive_dir() / "TRUV" / "TRUV-OUT.DAT"; }

  TestRig rig{"C:\\"};
};

TEST_F(ExchangeTest, ReadsTheFieldsAtTheirOffsets) {
  // A full incoming record is 1676 bytes: the status is at 40, the sender at 65 and the game text
  // at 146.
  std::string bytes(1676, '.');
  bytes.replace(40, 25, "NEW GAME                 ");
  bytes.replace(65, 25, "ANNA                     ");
  bytes.replace(146, 5, "hello");
  WriteFile(InFile(), bytes);
  ReadInRecord(rig.run.platform.drive, rig.run.mail);
  EXPECT_EQ(InStatus(rig.run.mail), "NEW GAME                 ");
  EXPECT_EQ(InSenderName(rig.run.mail), "ANNA                     ");
  EXPECT_EQ(InGameText(rig.run.mail).size(), 1500u);
  EXPECT_EQ(InGameText(rig.run.mail).substr(0, 6), "hello.");
}

TEST_F(ExchangeTest, MissingIncomingFileIsCreatedEmptyAndReadsAsZeros) {
  ReadInRecord(rig.run.platform.drive, rig.run.mail);
  ASSERT_TRUE(std::filesystem::exists(InFile()));
  EXPECT_EQ(std::filesystem::file_size(InFile()), 0u);
  EXPECT_EQ(InStatus(rig.run.mail), std::string(25, '\0'));
  EXPECT_EQ(InGameText(rig.run.mail), std::string(1500, '\0'));
}

TEST_F(ExchangeTest, ShortFileSuppliesOnlyItsBytes) {
  WriteFile(InFile(), std::string(50, 'x'));
  ReadInRecord(rig.run.platform.drive, rig.run.mail);
  // The status covers bytes 40 to 64. A file of 50 bytes supplies bytes 40 to 49, which makes ten
  // x's, and the other fifteen read as zeros.
  EXPECT_EQ(InStatus(rig.run.mail), std::string(10, 'x') + std::string(15, '\0'));
  EXPECT_EQ(InSenderName(rig.run.mail), std::string(25, '\0'));
  EXPECT_EQ(std::filesystem::file_size(InFile()), 50u);
}

TEST_F(ExchangeTest, ASecondReadForgetsTheFirst) {
  WriteFile(InFile(), std::string(1676, 'x'));
  ReadInRecord(rig.run.platform.drive, rig.run.mail);
  WriteFile(InFile(), std::string(60, 'y'));
  ReadInRecord(rig.run.platform.drive, rig.run.mail);
  // The second file ends at byte 60, before the sender field at 65. Any x here would be left over
  // from the first read.
  EXPECT_EQ(InSenderName(rig.run.mail), std::string(25, '\0'));
}

TEST_F(ExchangeTest, WriteInRecordChangesOnlyPacketNameAndCode) {
  const std::string before = PatternRecord(1676);
  WriteFile(InFile(), before);
  ReadInRecord(rig.run.platform.drive, rig.run.mail);
  std::string expected = before;
  // The packet name field is 12 bytes wide, so the 11 characters of MYBOARD.QWK get one blank. The
  // code takes the last three bytes, 1673 to 1675.
  expected.replace(0, 12, "MYBOARD.QWK ");
  expected.replace(1673, 3, "A 1");
  WriteInRecord(rig.run.platform.drive, rig.run.mail, "MYBOARD.QWK", "A 1");
  EXPECT_EQ(ReadFile(InFile()), expected);
}

TEST_F(ExchangeTest, WriteInRecordReadsTheFileAfresh) {
  WriteFile(InFile(), std::string(1676, 'x'));
  ReadInRecord(rig.run.platform.drive, rig.run.mail);
  WriteFile(InFile(), std::string(1676, 'y'));
  WriteInRecord(rig.run.platform.drive, rig.run.mail, "B", "C");
  const std::string after = ReadFile(InFile());
  EXPECT_EQ(after.substr(12), std::string(1661, 'y') + "C  ");
  // The write also refreshes the record in memory: the sender is now from the second file, though
  // ReadInRecord was not called again.
  EXPECT_EQ(InSenderName(rig.run.mail), std::string(25, 'y'));
}

TEST_F(ExchangeTest, WriteInRecordCutsALongPacketNameAndKeepsAFileTail) {
  WriteFile(InFile(), std::string(1700, 'z'));
  WriteInRecord(rig.run.platform.drive, rig.run.mail, "ABCDEFGHIJKLMNOP", "XYZW");
  const std::string after = ReadFile(InFile());
  ASSERT_EQ(after.size(), 1700u);
  EXPECT_EQ(after.substr(0, 13), "ABCDEFGHIJKLz");
  // Bytes 1670 to 1672 keep their z's, the code is cut to XYZ, and the 24 bytes past the record
  // survive.
  EXPECT_EQ(after.substr(1670), "zzzXYZ" + std::string(24, 'z'));
}

TEST_F(ExchangeTest, WriteInRecordFillsAShortFileToARecordWithZeros) {
  WriteFile(InFile(), "");
  WriteInRecord(rig.run.platform.drive, rig.run.mail, "P.NEW", "abc");
  // 12 bytes of name, 1661 zeros and 3 of code make the full 1676.
  EXPECT_EQ(ReadFile(InFile()), "P.NEW       " + std::string(1661, '\0') + "abc");
}

TEST_F(ExchangeTest, OutRecordIsPaddedTextNameAndFlag) {
  WriteOutRecord(rig.run.platform.drive, "A:B:STOP", "BORIS", 'P');
  // The outgoing record is 1526 bytes: 1500 of text, 25 of name and one flag, with blanks as
  // padding.
  EXPECT_EQ(ReadFile(OutFile()),
            "A:B:STOP" + std::string(1492, ' ') + "BORIS" + std::string(20, ' ') + "P");
}

TEST_F(ExchangeTest, OutRecordCutsAtTheFieldWidths) {
  WriteOutRecord(rig.run.platform.drive, std::string(1600, 't'), std::string(30, 'n'), 'R');
  EXPECT_EQ(ReadFile(OutFile()), std::string(1500, 't') + std::string(25, 'n') + "R");
}

TEST_F(ExchangeTest, CancelRecordIsBlanksThenC) {
  WriteCancelRecord(rig.run.platform.drive);
  EXPECT_EQ(ReadFile(OutFile()), std::string(1525, ' ') + "C");
}

TEST_F(ExchangeTest, OutgoingWriteNeverShortensTheFile) {
  WriteFile(OutFile(), std::string(1676, 'q'));
  WriteCancelRecord(rig.run.platform.drive);
  // Only the first 1526 bytes are overwritten, so 150 of the old 1676 stay behind the C.
  EXPECT_EQ(ReadFile(OutFile()), std::string(1525, ' ') + "C" + std::string(150, 'q'));
}

TEST_F(ExchangeTest, MissingFolderEndsTheRunWithAReport) {
  std::filesystem::remove_all(rig.drive_dir() / "TRUV");
  const std::vector<std::function<void()>> calls = {
      [&] { ReadInRecord(rig.run.platform.drive, rig.run.mail); },
      [&] { WriteCancelRecord(rig.run.platform.drive); },
      [&] { WriteInRecord(rig.run.platform.drive, rig.run.mail, "A", "B"); }};
  for (const auto& call : calls) {
    const RunEnd end = rig.ExpectEnd(call);
    EXPECT_EQ(end.exit_code(), 1);
    EXPECT_NE(end.message().find("truv: \\TRUV\\TRUV-"), std::string::npos) << end.message();
  }
  // A missing file may be created, but a missing folder is not.
  EXPECT_FALSE(std::filesystem::exists(rig.drive_dir() / "TRUV"));
}

TEST_F(ExchangeTest, FileNamesMatchWithoutRegardToCase) {
  // The 65 blanks put CLARA at the start of the sender field.
  WriteFile(rig.drive_dir() / "TRUV" / "truv-in.dat", std::string(65, ' ') + "CLARA");
  ReadInRecord(rig.run.platform.drive, rig.run.mail);
  EXPECT_EQ(InSenderName(rig.run.mail).substr(0, 5), "CLARA");
}

}  // namespace
}  // namespace truv::test
