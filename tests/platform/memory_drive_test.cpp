// A drive in memory behaves for the game exactly as the same drive on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "mail/mail_fixture.h"
#include "platform/memory_files.h"
#include "platform/safe_write.h"

namespace truv::test {
namespace {

// What reading the DOS path gave: its bytes, or how the run ended.
std::string ReadOutcome(const DosDrive& drive, const std::string& dos_path) {
  try {
    DosFile file = DosFile::Open(drive, dos_path, FileAccess::kReadExisting);
    // The string is sized from the file's length first, because ReadAt fills the span it is given
    // and does not grow it.
    std::string bytes(static_cast<std::size_t>(file.Length()), '\0');
    file.ReadAt(0, {reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()});
    // The prefix keeps a file's contents apart from an error, even when the file is empty or its
    // text reads like a message.
    return "bytes " + bytes;
  } catch (const RunEnd& end) {
    return end.message();
  }
}

TEST(MemoryDrive, PathsResolveAndFailAsOnDisk) {
  TempDir disk;
  WriteFile(disk.path() / "Truv" / "truv-cfg.dat", "REGISTRY");
  WriteFile(disk.path() / "BOARD.001", "BOARD");
  const DosDrive on_disk(disk.path(), disk.path());
  MemoryFiles files;
  // The copy must follow the WriteFile calls, as it takes the folder's contents at this moment.
  // Both drives use the same root, so their host paths agree as well.
  files.CopyFromHost(disk.path(), disk.path());
  DosDrive in_memory(disk.path(), disk.path());
  // The drive is handed a pointer, so files is declared first and is destroyed after the drive
  // that uses it.
  in_memory.KeepFilesIn(&files);
  // Besides changes of case, a drive letter and "..", the paths cover a missing file, a missing
  // folder, a folder opened as a file and a file used as a folder. The expected text is not spelt
  // out; the two drives need only agree.
  for (const std::string path :
       {"\\TRUV\\TRUV-CFG.DAT", "C:\\truv\\Truv-Cfg.Dat", "board.001", "\\TRUV\\..\\BOARD.001",
        "\\TRUV\\TRUV-IN.DAT", "\\MISSING\\TRUV-IN.DAT", "\\TRUV", "\\BOARD.001\\X"}) {
    EXPECT_EQ(ReadOutcome(in_memory, path), ReadOutcome(on_disk, path)) << path;
  }
}

TEST(MemoryDrive, WritesGrowAndNeverShortenAsOnDisk) {
  TempDir disk;
  WriteFile(disk.path() / "TRUV" / "OLD.DAT", "0123456789");
  const DosDrive on_disk(disk.path(), disk.path());
  MemoryFiles files;
  files.CopyFromHost(disk.path(), disk.path());
  DosDrive in_memory(disk.path(), disk.path());
  in_memory.KeepFilesIn(&files);
  const std::string record = "ab";
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(record.data()),
                                            record.size());
  // The cast gives both pointers one type. on_disk is const and in_memory is not, and a braced
  // list of two different pointer types would not compile here.
  for (const DosDrive* drive : {&on_disk, static_cast<const DosDrive*>(&in_memory)}) {
    // Two bytes at offset 3 replace the 3 and the 4 of 0123456789, leaving the length at ten.
    StoreBytesSafely(*drive, "\\TRUV\\OLD.DAT", 3, bytes);
    // NEW.DAT does not exist and the write starts at offset 4, so a gap of four bytes lies before
    // "ab". Both drives must fill it alike.
    StoreBytesSafely(*drive, "\\TRUV\\NEW.DAT", 4, bytes);
    CheckWritable(*drive, "\\TRUV\\NEXT.DAT");
  }
  for (const std::string path : {"\\TRUV\\OLD.DAT", "\\TRUV\\NEW.DAT"})
    EXPECT_EQ(ReadOutcome(in_memory, path), ReadOutcome(on_disk, path)) << path;
  EXPECT_EQ(ReadOutcome(in_memory, "\\TRUV\\OLD.DAT"), "bytes 012ab56789");
  EXPECT_EQ(files.Find(disk.path() / "TRUV" / "NEXT.DAT"), nullptr) << "a check creates nothing";
}

// A version of a file in memory changes with every change to the drive, as the
// registry's kept copy needs, and with nothing else.
TEST(MemoryDrive, AFileTellsAnotherVersionAfterAnyChange) {
  // This folder need not exist on the host, since the files are found in memory.
  const std::filesystem::path drive_dir = "/drive";
  MemoryFiles files;
  files.Put(drive_dir / "TRUV" / "TRUV-CFG.DAT", "ANNA");
  DosDrive drive(drive_dir, drive_dir);
  drive.KeepFilesIn(&files);
  const auto version = [&] {
    return DosFile::Open(drive, "\\TRUV\\TRUV-CFG.DAT", FileAccess::kReadExisting).Version();
  };
  const std::string record = "BORA";
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(record.data()),
                                            record.size());
  struct Case {
    const char* change;
    std::function<void()> make;
    bool changes_version;
  };
  // The cases share one drive and depend on their order: the removal needs the NEW.DAT stored two
  // cases earlier, and putting BORA again repeats the same bytes only because the write in place
  // left BORA there.
  const Case cases[] = {
      {"a read", [&] { ReadOutcome(drive, "\\TRUV\\TRUV-CFG.DAT"); }, false},
      {"a look at a missing file", [&] { ReadOutcome(drive, "\\TRUV\\TRUV-IN.DAT"); }, false},
      {"a write in place of the same length",
       [&] { StoreBytesSafely(drive, "\\TRUV\\TRUV-CFG.DAT", 0, bytes); }, true},
      {"a new file beside it", [&] { StoreBytesSafely(drive, "\\TRUV\\NEW.DAT", 0, bytes); }, true},
      {"the same bytes put again", [&] { files.Put(drive_dir / "TRUV" / "TRUV-CFG.DAT", "BORA"); },
       true},
      {"another file removed", [&] { files.Remove(drive_dir / "TRUV" / "NEW.DAT"); }, true},
      {"a folder added", [&] { files.AddFolder(drive_dir / "PICS"); }, true},
  };
  for (const Case& c : cases) {
    // Taken anew for each case, so that a change made by an earlier case is not counted again.
    const FileVersion before = version();
    c.make();
    EXPECT_EQ(!(version() == before), c.changes_version) << c.change;
  }
}

// A whole run on the rig's drive on disk and on a copy of it in memory.
struct Runs {
  // Sets up both machines from the same command line and keys. The pictures, registry and incoming
  // mail are written to disk before the copy is taken, so both runs start from equal drives.
  Runs(std::string_view command_line, std::string_view keys) : disk(command_line) {
    disk.InstallPictures();
    WriteRegistry(disk, "ANNA");
    WriteFile(disk.drive_dir() / "TRUV" / "TRUV-IN.DAT",
              InRecordBytes("", "BORIS", TextOf(GameTextParts{})));
    memory.memory_files.CopyFromHost(disk.drive_dir(), disk.drive_dir());
    disk.Keys(keys);
    // The result is dereferenced unchecked, so the keys must form a valid script.
    memory.keyboard.Load(*ParseKeyScript(keys));
    FillKeyTable(memory_run);
  }
  std::string OnDisk(std::string_view dos_path) {
    return ReadOutcome(disk.drive, std::string(dos_path));
  }
  std::string InMemory(std::string_view dos_path) {
    return ReadOutcome(memory.drive, std::string(dos_path));
  }

  // The order of these members matters, as they are built from top to bottom: memory takes its
  // folder from disk, and memory_run takes its platform from memory and its command line from
  // disk.
  TestRig disk;
  // Only the contents live in memory; the folder name is the disk's, so paths and messages can be
  // compared directly. The fixed time keeps dates from depending on when the test runs.
  HeadlessMachine memory{{.drive_dir = disk.drive_dir(),
                          .fixed_time = DateTime{1995, 5, 14, 14, 5, 33},
                          .drive_in_memory = true}};
  Run memory_run{memory.platform, disk.run.CommandLine};
};

TEST(MemoryDrive, WholeRunsShowSoundAndWriteTheSameAsOnDisk) {
  struct Case {
    std::string_view command_line;
    std::string_view keys;
  };
  const Case cases[] = {
      {"C:\\", "Enter Space Down Down Right Right Right Right Enter Space N"},
      {"C:\\", "Enter Space Right Esc"},
      {"", "2 Enter Enter Down Down Right Right Right Right Enter Esc"},
      {"C:\\MISSING\\", "Enter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Runs runs(c.command_line, c.keys);
    // The disk run goes first and changes its files, but the copy in memory was taken in the
    // constructor and does not see those changes.
    const RunEnd on_disk = runs.disk.ExpectEnd([&] { StartUp(runs.disk.run); });
    const RunEnd in_memory = runs.disk.ExpectEnd([&] { StartUp(runs.memory_run); });
    EXPECT_EQ(in_memory.exit_code(), on_disk.exit_code());
    EXPECT_EQ(in_memory.message(), on_disk.message());
    EXPECT_EQ(runs.memory.text_log.lines(), runs.disk.text_log.lines());
    EXPECT_EQ(runs.memory.speaker.tunes(), runs.disk.speaker.tunes());
    EXPECT_TRUE(runs.memory.display.page(0) == runs.disk.display.page(0));
    // A file that a run did not write is compared too: ReadOutcome then gives the same error text
    // for both drives, so a file made on one side only is noticed.
    for (const char* file : {"\\TRUV\\TRUV-OUT.DAT", "\\TRUV\\TRUV-CFG.DAT", "\\TRUV\\TRUV-IN.DAT"})
      EXPECT_EQ(runs.InMemory(file), runs.OnDisk(file)) << file;
  }
}

}  // namespace
}  // namespace truv::test
