#include "platform/safe_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/run_end.h"
#include "support/test_rig.h"

namespace truv {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

int FilesIn(const std::filesystem::path& folder) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
    ++count;
  return count;
}

TEST(StoreBytesSafely, KeepsEveryByteBeyondTheStoredOnes) {
  TempDir dir;
  WriteFile(dir.path() / "TRUV" / "TRUV-OUT.DAT", "0123456789");
  const DosDrive drive(dir.path(), dir.path());
  StoreBytesSafely(drive, "\\TRUV\\TRUV-OUT.DAT", 2, Bytes("ab"));
  EXPECT_EQ(ReadFile(dir.path() / "TRUV" / "TRUV-OUT.DAT"), "01ab456789");
  EXPECT_EQ(FilesIn(dir.path() / "TRUV"), 1);
}

TEST(StoreBytesSafely, CreatesAMissingFileAndFillsAGapWithZeros) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "TRUV");
  const DosDrive drive(dir.path(), dir.path());
  StoreBytesSafely(drive, "\\TRUV\\NEW.DAT", 3, Bytes("xy"));
  EXPECT_EQ(ReadFile(dir.path() / "TRUV" / "NEW.DAT"), std::string("\0\0\0xy", 5));
}

TEST(StoreBytesSafely, KeepsTheModeOfTheOldFileAndGivesANewFileTheUsualOne) {
  TempDir dir;
  const std::filesystem::path old_file = dir.path() / "OLD.DAT";
  WriteFile(old_file, "old");
  std::filesystem::permissions(old_file, std::filesystem::perms(0640));
  const mode_t mask = ::umask(022);
  const DosDrive drive(dir.path(), dir.path());
  StoreBytesSafely(drive, "\\OLD.DAT", 0, Bytes("new"));
  StoreBytesSafely(drive, "\\NEW.DAT", 0, Bytes("new"));
  ::umask(mask);
  EXPECT_EQ(std::filesystem::status(old_file).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(std::filesystem::status(dir.path() / "NEW.DAT").permissions(),
            std::filesystem::perms(0644));
}

TEST(StoreBytesSafely, AFailureAtAnyStepLeavesTheOldOrTheNewFileAndReportsIt) {
  const WriteStep steps[] = {WriteStep::kCreateTemporary, WriteStep::kWriteTemporary,
                             WriteStep::kSyncTemporary, WriteStep::kRename, WriteStep::kSyncFolder};
  for (const WriteStep failing : steps) {
    TempDir dir;
    WriteFile(dir.path() / "TRUV" / "TRUV-CFG.DAT", "old contents");
    DosDrive drive(dir.path(), dir.path());
    drive.set_write_fault_injector([failing](WriteStep step) { return step == failing ? EIO : 0; });
    try {
      StoreBytesSafely(drive, "\\TRUV\\TRUV-CFG.DAT", 0, Bytes("NEW"));
      ADD_FAILURE() << "no error at step " << static_cast<int>(failing);
    } catch (const RunEnd& end) {
      EXPECT_EQ(end.exit_code(), 1);
      EXPECT_EQ(end.message(), "truv: \\TRUV\\TRUV-CFG.DAT: input/output error");
    }
    const std::string after = ReadFile(dir.path() / "TRUV" / "TRUV-CFG.DAT");
    const std::string expected =
        failing == WriteStep::kSyncFolder ? "NEW contents" : "old contents";
    EXPECT_EQ(after, expected) << static_cast<int>(failing);
    EXPECT_EQ(FilesIn(dir.path() / "TRUV"), 1) << "a temporary file was left behind";
  }
}

}  // namespace
}  // namespace truv
