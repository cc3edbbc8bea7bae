#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "mail/exchange.h"
#include "registry/registry.h"
#include "support/test_rig.h"

namespace truv {
namespace {

struct Write {
  const char* name;
  std::filesystem::path file;  // relative to the drive
  std::function<void(Run&)> call;
};

// Every write of a record that a player cannot do without, interrupted at each
// step of a replacement and, for a file with a second hard link, of a write in
// place: the run reports the error, and the file is the old one or the new one.
TEST(CrashSafeWrites, AnInterruptedRecordWriteLeavesTheOldOrTheNewFile) {
  const Write writes[] = {
      {"outgoing record", "TRUV/TRUV-OUT.DAT",
       [](truv::Run& run) { WriteOutRecord(run.platform.drive, "GAME", "BORIS", 'P'); }},
      {"cancel record", "TRUV/TRUV-OUT.DAT",
       [](truv::Run& run) { WriteCancelRecord(run.platform.drive); }},
      {"incoming record", "TRUV/TRUV-IN.DAT",
       [](truv::Run& run) { WriteInRecord(run.platform.drive, run.mail, "MYBOARD.QWK", "ABC"); }},
      {"player added", "TRUV/TRUV-CFG.DAT",
       [](truv::Run& run) { AddValidPlayer(run.platform.drive, "NEWCOMER"); }},
      {"player renamed", "TRUV/TRUV-CFG.DAT",
       [](truv::Run& run) { RenameValidPlayer(run.platform.drive, 1, "ZED"); }},
      {"player deleted", "TRUV/TRUV-CFG.DAT",
       [](truv::Run& run) { DeleteValidPlayer(run.platform.drive, 1); }},
  };
  struct Way {
    bool hard_linked;
    std::vector<WriteStep> steps;
  };
  const Way ways[] = {
      {false,
       {WriteStep::kCreateTemporary, WriteStep::kWriteTemporary, WriteStep::kSyncTemporary,
        WriteStep::kRename, WriteStep::kSyncFolder}},
      {true,
       {WriteStep::kCreateUndo, WriteStep::kWriteUndo, WriteStep::kSyncUndo, WriteStep::kPlaceUndo,
        WriteStep::kSyncUndoFolder, WriteStep::kWriteInPlace, WriteStep::kSyncInPlace,
        WriteStep::kRemoveUndo, WriteStep::kSyncFolder}},
  };
  const std::string old_contents = "RNALICE" + std::string(73, ' ') + std::string(1700, 'x');
  for (const Write& write : writes) {
    // The file as a write that succeeds leaves it.
    test::TestRig clean;
    test::WriteFile(clean.drive_dir() / write.file, old_contents);
    write.call(clean.run);
    const std::string new_contents = test::ReadFile(clean.drive_dir() / write.file);
    ASSERT_NE(new_contents, old_contents) << write.name;

    for (const Way& way : ways) {
      for (const WriteStep failing : way.steps) {
        SCOPED_TRACE(std::string(write.name) + (way.hard_linked ? " in place" : "") +
                     " failing at step " + std::to_string(static_cast<int>(failing)));
        test::TestRig rig;
        test::WriteFile(rig.drive_dir() / write.file, old_contents);
        if (way.hard_linked)
          std::filesystem::create_hard_link(rig.drive_dir() / write.file,
                                            rig.drive_dir() / "SENT.DAT");
        rig.drive.set_write_fault_injector(
            [failing](WriteStep step) { return step == failing ? ENOSPC : 0; });
        std::vector<std::string> notices;
        rig.drive.set_notice_sink([&](const std::string& line) { notices.push_back(line); });
        const std::string after = [&] {
          if (failing == WriteStep::kSyncFolder) {
            // The record is in place: the run goes on, and says what happened.
            write.call(rig.run);
            EXPECT_EQ(notices.size(), 1u);
            return test::ReadFile(rig.drive_dir() / write.file);
          }
          const RunEnd end = rig.ExpectEnd([&] { write.call(rig.run); });
          EXPECT_EQ(end.exit_code(), 1);
          EXPECT_NE(end.message().find(": disk full"), std::string::npos) << end.message();
          EXPECT_TRUE(notices.empty());
          return test::ReadFile(rig.drive_dir() / write.file);
        }();
        EXPECT_TRUE(after == old_contents || after == new_contents);
        EXPECT_EQ(after == new_contents, failing == WriteStep::kSyncFolder);
        int files = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(rig.drive_dir() / "TRUV")) {
          ++files;
        }
        EXPECT_EQ(files, 1) << "a temporary file was left behind";
      }
    }
  }
}

}  // namespace
}  // namespace truv
