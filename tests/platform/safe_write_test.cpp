/*
 * Checks StoreBytesSafely, CheckWritable and the recovery done by DosFile::Open on real files in a
 * temporary folder. Two ways of writing are told apart: a plain file is replaced through a rename,
 * while a hard-linked file, or one whose owner or folder rules out a replacement, is written in
 * place and keeps its inode. Failures come from a fault injector that is asked at a WriteStep, and
 * killed runs from a forked child that exits inside that injector. Many tests also list the
 * folder, so a temporary file or undo copy left behind fails them.
 */
#include "platform/safe_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "platform/run_end.h"
#include "platform/temporary_files.h"
#include "support/test_rig.h"

namespace truv {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

constexpr uid_t kNobody = 65534;

// Only a view, so the text must outlive the use of the span; a temporary built inside the call's
// arguments lives long enough.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A store that renames a new file into place changes the inode number, one that writes in place
// keeps it, so tests compare it before and after.
ino_t Inode(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_ino;
}

// The message of the file error the call ends with, or "" when it returns.
std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const RunEnd& end) {
    return end.message();
  }
  return "";
}

// ErrorOf in a child process that runs as "nobody" when the tests run as root,
// for whom every permission check passes.
std::string ErrorAsUnprivileged(const std::function<void()>& call) {
  int pipe_fds[2];
  EXPECT_EQ(::pipe(pipe_fds), 0);
  // The child runs its inherited copy of the call and sends the message back through the pipe. It
  // leaves by _exit, so no destructor of the test's objects runs in it. Status 2 means the user
  // could not be changed, 3 that the message was not sent whole.
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    // The group has to go first: once the user id is no longer root, the process may not switch to
    // this group.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(2);
    const std::string message = ErrorOf(call);
    const bool sent = ::write(pipe_fds[1], message.data(), message.size()) ==
                      static_cast<ssize_t>(message.size());
    ::_exit(sent ? 0 : 3);
  }
  ::close(pipe_fds[1]);
  // The parent has closed its own write end, or read would never report the end of the data. It
  // reads before it waits for the child, so a message larger than the pipe holds cannot block
  // both.
  std::string message;
  char chunk[256];
  for (ssize_t got; (got = ::read(pipe_fds[0], chunk, sizeof chunk)) > 0;)
    message.append(chunk, static_cast<std::size_t>(got));
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child process failed";
  return message;
}

TEST(StoreBytesSafely, KeepsEveryByteBeyondTheStoredOnes) {
  TempDir dir;
  WriteFile(dir.path() / "TRUV" / "TRUV-OUT.DAT", "0123456789");
  const DosDrive drive(dir.path(), dir.path());
  StoreBytesSafely(drive, "\\TRUV\\TRUV-OUT.DAT", 2, Bytes("ab"));
  EXPECT_EQ(ReadFile(dir.path() / "TRUV" / "TRUV-OUT.DAT"), "01ab456789");
  EXPECT_EQ(FilesIn(dir.path() / "TRUV"), std::vector<std::string>{"TRUV-OUT.DAT"});
}

TEST(StoreBytesSafely, CreatesAMissingFileAndFillsAGapWithZeros) {
  TempDir dir;
  fs::create_directories(dir.path() / "TRUV");
  const DosDrive drive(dir.path(), dir.path());
  StoreBytesSafely(drive, "\\TRUV\\NEW.DAT", 3, Bytes("xy"));
  // The length is given because a string built from the literal alone would end at its first zero
  // byte. Offset 3 in a file with no bytes leaves positions 0 to 2 to be filled.
  EXPECT_EQ(ReadFile(dir.path() / "TRUV" / "NEW.DAT"), std::string("\0\0\0xy", 5));
}

TEST(StoreBytesSafely, KeepsTheModeOfTheOldFileAndGivesANewFileTheUsualOne) {
  TempDir dir;
  const fs::path old_file = dir.path() / "OLD.DAT";
  WriteFile(old_file, "old");
  fs::permissions(old_file, fs::perms(0640));
  // The mask decides the mode of a new file: 0666 without 022 is 0644. It belongs to the whole
  // process and varies with the environment, so it is fixed for the two stores and then put back.
  const mode_t mask = ::umask(022);
  const DosDrive drive(dir.path(), dir.path());
  StoreBytesSafely(drive, "\\OLD.DAT", 0, Bytes("new"));
  StoreBytesSafely(drive, "\\NEW.DAT", 0, Bytes("new"));
  ::umask(mask);
  EXPECT_EQ(fs::status(old_file).permissions(), fs::perms(0640));
  EXPECT_EQ(fs::status(dir.path() / "NEW.DAT").permissions(), fs::perms(0644));
}

TEST(StoreBytesSafely, KeepsTheOwnerAndGroupOfTheOldFile) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root can give a file another owner";
  TempDir dir;
  const fs::path file = dir.path() / "TRUV-CFG.DAT";
  WriteFile(file, "old");
  ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
  const DosDrive drive(dir.path(), dir.path());
  StoreBytesSafely(drive, "\\TRUV-CFG.DAT", 0, Bytes("new"));
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kNobody);
  EXPECT_EQ(info.st_gid, kNobody);
  EXPECT_EQ(ReadFile(file), "new");
}

TEST(StoreBytesSafely, FollowsASymbolicLinkAndWritesTheRealFile) {
  TempDir dir;
  WriteFile(dir.path() / "OUTBOX" / "MAIL.DAT", "old record, then more");
  fs::create_directories(dir.path() / "TRUV");
  // The target is relative to the link's own folder, TRUV. Renaming a new file over the link would
  // turn it into a regular file and leave MAIL.DAT with the old record.
  fs::create_symlink("../OUTBOX/MAIL.DAT", dir.path() / "TRUV" / "TRUV-OUT.DAT");
  const DosDrive drive(dir.path(), dir.path());
  StoreBytesSafely(drive, "\\TRUV\\TRUV-OUT.DAT", 0, Bytes("NEW RECORD"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "TRUV" / "TRUV-OUT.DAT"));
  EXPECT_EQ(ReadFile(dir.path() / "OUTBOX" / "MAIL.DAT"), "NEW RECORD, then more");
  EXPECT_EQ(FilesIn(dir.path() / "OUTBOX"), std::vector<std::string>{"MAIL.DAT"});
  EXPECT_EQ(FilesIn(dir.path() / "TRUV"), std::vector<std::string>{"TRUV-OUT.DAT"});
}

TEST(StoreBytesSafely, NeverCreatesAFileThroughADanglingLink) {
  TempDir dir;
  fs::create_directories(dir.path() / "TRUV");
  fs::create_directories(dir.path() / "ELSEWHERE");
  fs::create_symlink("../ELSEWHERE/GONE.DAT", dir.path() / "TRUV" / "TRUV-OUT.DAT");
  const DosDrive drive(dir.path(), dir.path());
  EXPECT_EQ(ErrorOf([&] { StoreBytesSafely(drive, "\\TRUV\\TRUV-OUT.DAT", 0, Bytes("x")); }),
            "truv: \\TRUV\\TRUV-OUT.DAT: file not found");
  // The error alone is not enough: an open that creates files follows a dangling link and would
  // make GONE.DAT in the other folder.
  EXPECT_TRUE(FilesIn(dir.path() / "ELSEWHERE").empty());
  EXPECT_TRUE(fs::is_symlink(dir.path() / "TRUV" / "TRUV-OUT.DAT"));
}

TEST(StoreBytesSafely, WritesAFileWithAnotherHardLinkInPlace) {
  TempDir dir;
  const fs::path file = dir.path() / "TRUV" / "TRUV-OUT.DAT";
  WriteFile(file, "old record");
  // With a second name for the inode, a replacement by rename would part the two: SENT.DAT would
  // keep the old record while TRUV-OUT.DAT got the new one.
  fs::create_hard_link(file, dir.path() / "SENT.DAT");
  const ino_t inode = Inode(file);
  const DosDrive drive(dir.path(), dir.path());
  StoreBytesSafely(drive, "\\TRUV\\TRUV-OUT.DAT", 0, Bytes("NEW"));
  EXPECT_EQ(Inode(file), inode);
  EXPECT_EQ(ReadFile(dir.path() / "SENT.DAT"), "NEW record");
  // The copy of the old bytes and its folder, the file, the folder once the copy is gone.
  EXPECT_EQ(drive.flush_count(), 4u);
  EXPECT_EQ(FilesIn(dir.path() / "TRUV"), std::vector<std::string>{"TRUV-OUT.DAT"});
}

TEST(StoreBytesSafely, StoresOverTheFirstBytesOfAHugeSparseFileWithoutFillingIt) {
  TempDir dir;
  const fs::path file = dir.path() / "TRUV" / "TRUV-OUT.DAT";
  WriteFile(file, "");
  // This is 4294967296, one more than the largest 32-bit number, so a size cut to 32 bits would
  // come out as 0. The file is a single hole, which a plain byte-by-byte copy would fill.
  constexpr off_t kFourGiB = off_t{4} << 30;
  ASSERT_EQ(::truncate(file.c_str(), kFourGiB), 0);
  const DosDrive drive(dir.path(), dir.path());
  StoreBytesSafely(drive, "\\TRUV\\TRUV-OUT.DAT", 0, Bytes(std::string(1526, 'R')));
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_size, kFourGiB);
  EXPECT_LT(info.st_blocks * 512, 1 << 20) << "the holes were filled";
  const int fd = ::open(file.c_str(), O_RDONLY);
  char head[1527] = {};
  EXPECT_EQ(::pread(fd, head, sizeof head, 0), static_cast<ssize_t>(sizeof head));
  ::close(fd);
  EXPECT_EQ(std::string(head, 1526), std::string(1526, 'R'));
  EXPECT_EQ(head[1526], '\0');
}

TEST(StoreBytesSafely, AnythingButARegularFileIsAFileErrorAndNeverWaitedOn) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"named pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); },
       "not a regular file"},
      {"link to a device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
       "not a regular file"},
      {"folder", [](const fs::path& at) { fs::create_directories(at); }, "is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::create_directories(dir.path() / "TRUV");
    c.make(dir.path() / "TRUV" / "TRUV-OUT.DAT");
    const DosDrive drive(dir.path(), dir.path());
    // Opening a named pipe for writing in the ordinary way waits for a reader, and none comes
    // here, so such a store would hang. CheckWritable has to give the same answer as the store.
    EXPECT_EQ(ErrorOf([&] { StoreBytesSafely(drive, "\\TRUV\\TRUV-OUT.DAT", 0, Bytes("x")); }),
              std::string("truv: \\TRUV\\TRUV-OUT.DAT: ") + c.reason);
    EXPECT_EQ(ErrorOf([&] { CheckWritable(drive, "\\TRUV\\TRUV-OUT.DAT"); }),
              std::string("truv: \\TRUV\\TRUV-OUT.DAT: ") + c.reason);
    EXPECT_EQ(FilesIn(dir.path() / "TRUV"), std::vector<std::string>{"TRUV-OUT.DAT"});
  }
}

// Permissions as another user meets them: a file that user may not write, a
// folder that takes no new file from that user, a file that user does not own.
TEST(StoreBytesSafely, HonoursPermissionsAndNeverChangesTheOwner) {
  struct Case {
    const char* what;
    mode_t folder_mode;
    mode_t file_mode;
    bool owned_by_writer;
    const char* error;  // "" when the write goes through
  };
  // The first two cases are refused. The third cannot create a temporary file beside the old one,
  // and in the fourth a replacement would belong to the writer and not to the old owner, so both
  // must be written in place.
  const Case cases[] = {
      {"write-protected file", 0777, 0444, true, "access denied"},
      {"file of another owner that the writer may not write", 0777, 0644, false, "access denied"},
      {"writable file in a folder that takes no new file", 0555, 0666, true, ""},
      {"writable file of another owner in a writable folder", 0777, 0666, false, ""},
  };
  const bool root = ::geteuid() == 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!root && !c.owned_by_writer)
      continue;  // only root can make a file of another owner
    TempDir dir;
    // A child running as kNobody must be able to pass through this folder to reach TRUV.
    fs::permissions(dir.path(), fs::perms(0755));
    const fs::path folder = dir.path() / "TRUV";
    const fs::path file = folder / "TRUV-OUT.DAT";
    WriteFile(file, "old record");
    const uid_t writer = root ? kNobody : ::geteuid();
    if (root) {
      ASSERT_EQ(::chown(folder.c_str(), writer, writer), 0);
      ASSERT_EQ(::chown(file.c_str(), c.owned_by_writer ? writer : 0, 0), 0);
    }
    ASSERT_EQ(::chmod(file.c_str(), c.file_mode), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folder_mode), 0);
    const ino_t inode = Inode(file);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    const DosDrive drive(dir.path(), dir.path());
    const std::string error = ErrorAsUnprivileged(
        [&] { StoreBytesSafely(drive, "\\TRUV\\TRUV-OUT.DAT", 0, Bytes("NEW")); });
    // Runs in a child of its own after the store, so the contents compared below also show that
    // the check changed no byte.
    const std::string checked =
        ErrorAsUnprivileged([&] { CheckWritable(drive, "\\TRUV\\TRUV-OUT.DAT"); });
    ::chmod(folder.c_str(), 0755);

    const std::string expected_error =
        *c.error ? std::string("truv: \\TRUV\\TRUV-OUT.DAT: ") + c.error : "";
    EXPECT_EQ(error, expected_error);
    EXPECT_EQ(checked, expected_error);
    EXPECT_EQ(ReadFile(file), *c.error ? "old record" : "NEW record");
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (!c.owned_by_writer || c.folder_mode == 0555) {
      EXPECT_EQ(Inode(file), inode) << "not written in place";
    }
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"TRUV-OUT.DAT"});
  }
}

TEST(CheckWritable, AMissingFileNeedsAFolderThatTakesIt) {
  TempDir dir;
  fs::permissions(dir.path(), fs::perms(0755));
  // The modes are set by chmod because create_directories leaves them to the umask: OPEN has to
  // take files from every user, SHUT from none but root.
  fs::create_directories(dir.path() / "OPEN");
  fs::create_directories(dir.path() / "SHUT");
  ::chmod((dir.path() / "OPEN").c_str(), 0777);
  ::chmod((dir.path() / "SHUT").c_str(), 0555);
  const DosDrive drive(dir.path(), dir.path());
  EXPECT_EQ(ErrorAsUnprivileged([&] { CheckWritable(drive, "\\OPEN\\TRUV-OUT.DAT"); }), "");
  EXPECT_EQ(ErrorAsUnprivileged([&] { CheckWritable(drive, "\\SHUT\\TRUV-OUT.DAT"); }),
            "truv: \\SHUT\\TRUV-OUT.DAT: access denied");
  EXPECT_TRUE(FilesIn(dir.path() / "OPEN").empty());
}

TEST(StoreBytesSafely, RemovesTheTemporaryFilesOfAKilledRunButNotThoseOfALiveOne) {
  TempDir dir;
  const fs::path folder = dir.path() / "TRUV";
  WriteFile(folder / "TRUV-OUT.DAT", "old");
  WriteFile(folder / ".TRUV-OUT.DAT.truv-k1lled", "left by a killed run");
  WriteFile(folder / ".TRUV-CFG.DAT.truv-alive1", "being written");
  WriteFile(folder / ".hidden", "not ours");
  // A flock lock belongs to the open file description, not to the process, so this descriptor
  // stands for another run although the store below is in the same process. The file with a lock
  // on it stays, the temporary file without one goes.
  const int live = ::open((folder / ".TRUV-CFG.DAT.truv-alive1").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  const DosDrive drive(dir.path(), dir.path());
  StoreBytesSafely(drive, "\\TRUV\\TRUV-OUT.DAT", 0, Bytes("new"));
  ::close(live);
  EXPECT_EQ(FilesIn(folder),
            (std::vector<std::string>{".TRUV-CFG.DAT.truv-alive1", ".hidden", "TRUV-OUT.DAT"}));
}

TEST(StoreBytesSafely, AFailureAtAnyStepLeavesTheOldOrTheNewFileAndReportsIt) {
  struct Case {
    WriteStep failing;
    bool hard_linked;  // written in place
  };
  // The cases marked false replace the file, those marked true write it in place with an undo copy
  // beside it. kSyncFolder is listed for both because each way ends with it.
  const Case cases[] = {
      {WriteStep::kCreateTemporary, false}, {WriteStep::kWriteTemporary, false},
      {WriteStep::kSyncTemporary, false},   {WriteStep::kRename, false},
      {WriteStep::kSyncFolder, false},      {WriteStep::kCreateUndo, true},
      {WriteStep::kWriteUndo, true},        {WriteStep::kSyncUndo, true},
      {WriteStep::kPlaceUndo, true},        {WriteStep::kSyncUndoFolder, true},
      {WriteStep::kWriteInPlace, true},     {WriteStep::kSyncInPlace, true},
      {WriteStep::kRemoveUndo, true},       {WriteStep::kSyncFolder, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.failing)) + (c.hard_linked ? " in place" : ""));
    TempDir dir;
    const fs::path file = dir.path() / "TRUV" / "TRUV-CFG.DAT";
    WriteFile(file, "old contents");
    if (c.hard_linked)
      fs::create_hard_link(file, dir.path() / "COPY.DAT");
    DosDrive drive(dir.path(), dir.path());
    // For each step, 0 lets it go ahead and an errno value makes it fail with that error, here
    // EIO, whose text ends the expected message.
    drive.set_write_fault_injector([&c](WriteStep step) { return step == c.failing ? EIO : 0; });
    std::vector<std::string> notices;
    drive.set_notice_sink([&](const std::string& line) { notices.push_back(line); });
    const std::string error =
        ErrorOf([&] { StoreBytesSafely(drive, "\\TRUV\\TRUV-CFG.DAT", 0, Bytes("NEW")); });
    // By the time the folder is flushed the new contents are in place, so the store succeeds and
    // the trouble goes to the notice sink. A failure at any other listed step ends the call and
    // gives no notice.
    if (c.failing == WriteStep::kSyncFolder) {
      EXPECT_EQ(error, "");
      EXPECT_EQ(notices, std::vector<std::string>{
                             "truv: \\TRUV\\TRUV-CFG.DAT: written, but its folder could not be "
                             "flushed to disk (input/output error)"});
      EXPECT_EQ(ReadFile(file), "NEW contents");
    } else {
      EXPECT_EQ(error, "truv: \\TRUV\\TRUV-CFG.DAT: input/output error");
      EXPECT_TRUE(notices.empty());
      // A write in place that failed after its bytes went in has put the old ones back.
      EXPECT_EQ(ReadFile(file), "old contents");
    }
    EXPECT_EQ(FilesIn(dir.path() / "TRUV"), std::vector<std::string>{"TRUV-CFG.DAT"})
        << "a temporary file was left behind";
  }
}

TEST(StoreBytesSafely, FlushesTheNewFileAndItsFolderOnly) {
  TempDir dir;
  WriteFile(dir.path() / "TRUV" / "TRUV-OUT.DAT", "old");
  const DosDrive drive(dir.path(), dir.path());
  StoreBytesSafely(drive, "\\TRUV\\TRUV-OUT.DAT", 0, Bytes("new"));
  // The count runs on over the life of the drive: two flushes for each store, whether or not an
  // old file was there. A hard-linked file takes four.
  EXPECT_EQ(drive.flush_count(), 2u);
  StoreBytesSafely(drive, "\\TRUV\\NEW.DAT", 0, Bytes("new"));
  EXPECT_EQ(drive.flush_count(), 4u);
}

// Found by fuzzing: the three ways of writing disagreed on storing nothing past the end.
TEST(StoreBytesSafely, StoringNothingPastTheEndMakesEveryFileReachTheOffset) {
  for (const char* shape : {"plain", "hard-linked", "missing"}) {
    SCOPED_TRACE(shape);
    TempDir dir;
    const fs::path file = dir.path() / "TRUV" / "TRUV-OUT.DAT";
    fs::create_directories(file.parent_path());
    const std::string old = std::string(shape) == "missing" ? "" : "old";
    if (!old.empty())
      WriteFile(file, old);
    if (std::string(shape) == "hard-linked")
      fs::create_hard_link(file, dir.path() / "SENT.DAT");
    const DosDrive drive(dir.path(), dir.path());
    StoreBytesSafely(drive, "\\TRUV\\TRUV-OUT.DAT", 6, Bytes(""));
    // Offset 6 with no bytes gives a length of 6: "old" gains three zeros and the missing file
    // becomes six zeros.
    EXPECT_EQ(ReadFile(file), old + std::string(6 - old.size(), '\0'));
  }
}

// Stores the bytes in a child process that ends at the step as a killed run
// would, unflushed and with no clean-up; before it ends, it calls before_end.
// Whether the child reached the step.
bool StoreKilledAt(
    const fs::path& drive_dir, WriteStep killed_at, std::string_view bytes,
    const std::function<void()>& before_end = [] {}) {
  DosDrive drive(drive_dir, drive_dir);
  // Set before the fork, so the child has it too; the parent never stores through this drive and
  // so cannot exit here. The injector is called before the step is carried out: a run killed at
  // kRemoveUndo still has its copy.
  drive.set_write_fault_injector([&](WriteStep step) {
    if (step != killed_at)
      return 0;
    before_end();
    ::_exit(0);
  });
  const pid_t child = ::fork();
  if (child == 0) {
    // A store that returns has not met the step, and status 1 then makes the function return
    // false.
    StoreBytesSafely(drive, "\\TRUV\\TRUV-OUT.DAT", 0, Bytes(bytes));
    ::_exit(1);
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The parent opens the file as the next run does.
TEST(StoreBytesSafely, AWriteInPlaceKilledAtAnyStepLeavesTheOldOrTheNewRecordForTheNextRun) {
  struct Case {
    WriteStep killed_at;
    bool torn;  // the record half written when the run ends, as a power cut may leave it
    const char* next_run_sees;
  };
  // The old record is what the next run sees for as long as the undo copy can exist, even when the
  // new bytes are complete, as at kRemoveUndo. Only at kSyncFolder, with the copy gone, does the
  // new record stand.
  const Case cases[] = {
      {WriteStep::kCreateUndo, false, "old record, then more"},
      {WriteStep::kWriteUndo, false, "old record, then more"},
      {WriteStep::kSyncUndo, false, "old record, then more"},
      {WriteStep::kPlaceUndo, false, "old record, then more"},
      {WriteStep::kSyncUndoFolder, false, "old record, then more"},
      {WriteStep::kWriteInPlace, false, "old record, then more"},
      {WriteStep::kSyncInPlace, false, "old record, then more"},
      {WriteStep::kSyncInPlace, true, "old record, then more"},
      {WriteStep::kRemoveUndo, false, "old record, then more"},
      {WriteStep::kSyncFolder, false, "NEW RECORD, then more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.killed_at)) + (c.torn ? " torn" : ""));
    TempDir dir;
    const fs::path file = dir.path() / "TRUV" / "TRUV-OUT.DAT";
    WriteFile(file, "old record, then more");
    fs::create_hard_link(file, dir.path() / "SENT.DAT");
    ASSERT_TRUE(StoreKilledAt(dir.path(), c.killed_at, "NEW RECORD", [&] {
      // SENT.DAT is another name of the file being stored, so the tear shows under both names: six
      // new bytes, "NEW RE", then the old rest. The next run must undo it from the copy.
      if (c.torn)
        WriteFile(dir.path() / "SENT.DAT", "NEW REcord, then more");
    })) << "the step was not reached";

    const DosDrive next_run(dir.path(), dir.path());
    DosFile::Open(next_run, "\\TRUV\\TRUV-OUT.DAT", FileAccess::kReadExisting).Close();
    EXPECT_EQ(ReadFile(file), c.next_run_sees);
    // The second name must show the same bytes, so recovery has to write into the old inode and
    // not rename the copy over the file.
    EXPECT_EQ(ReadFile(dir.path() / "SENT.DAT"), c.next_run_sees);
    // A run killed before its copy was placed can leave a temporary file, so such names are not
    // counted.
    std::vector<std::string> left = FilesIn(dir.path() / "TRUV");
    std::erase_if(left, [](const std::string& name) { return IsTemporaryName(name); });
    EXPECT_EQ(left, std::vector<std::string>{"TRUV-OUT.DAT"}) << "the copy of the old bytes stayed";
  }
}

// A read looks for a killed write's copy once a run; a write, and the lock
// before one, must look again, or the copy would be replaced by one of torn bytes.
TEST(StoreBytesSafely, AWriteLooksForACopyThatAKilledWriteLeftSinceTheRunsFirstLook) {
  const struct {
    const char* what;
    std::function<void(const DosDrive&)> write;
    const char* file_after;
  } cases[] = {
      {"a write",
       [](const DosDrive& drive) {
         // The stale copy has to be put back first: "NEW record" becomes "old record", then "Xld
         // record". A write that missed the copy would give "XEW record".
         StoreBytesSafely(drive, "\\TRUV\\TRUV-OUT.DAT", 0, Bytes("X"));
       },
       "Xld record"},
      {"a lock", [](const DosDrive& drive) { FileLock::Exclusive(drive, "\\TRUV\\TRUV-OUT.DAT"); },
       "old record"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path file = dir.path() / "TRUV" / "TRUV-OUT.DAT";
    WriteFile(file, "old record");
    fs::create_hard_link(file, dir.path() / "SENT.DAT");
    const DosDrive drive(dir.path(), dir.path());
    // Uses up the one look that reads make in a run, before the killed write leaves its copy.
    DosFile::Open(drive, "\\TRUV\\TRUV-OUT.DAT", FileAccess::kReadExisting).Close();
    ASSERT_TRUE(StoreKilledAt(dir.path(), WriteStep::kRemoveUndo, "NEW"));
    c.write(drive);
    EXPECT_EQ(ReadFile(file), c.file_after);
    EXPECT_EQ(FilesIn(dir.path() / "TRUV"), std::vector<std::string>{"TRUV-OUT.DAT"});
  }
}

TEST(StoreBytesSafely, AFileWhoseNameLeavesNoRoomForTheCopyIsWrittenInPlaceAllTheSame) {
  TempDir dir;
  // The copy would be named "." + name + ".truv-undo", which is 1 + 245 + 10 = 256 bytes, one more
  // than the 255 that common Linux file systems allow. The file's own name still fits.
  const std::string name(245, 'N');
  WriteFile(dir.path() / name, "old record");
  fs::create_hard_link(dir.path() / name, dir.path() / "SENT.DAT");
  const DosDrive drive(dir.path(), dir.path());
  StoreBytesSafely(drive, "\\" + name, 0, Bytes("NEW"));
  DosFile::Open(drive, "\\" + name, FileAccess::kReadExisting).Close();
  EXPECT_EQ(ReadFile(dir.path() / "SENT.DAT"), "NEW record");
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{name, "SENT.DAT"}));
}

// What the next run does with a copy of old bytes that it finds beside a file.
TEST(StoreBytesSafely, AnOpenPutsBackOnlyACopyThatAKilledWriteOfThisFileLeft) {
  struct Case {
    const char* what;
    bool held_by_a_live_write;
    bool file_replaced_since;
    bool mark_damaged;
    const char* file_after;
    bool copy_kept;
  };
  // Old bytes go back only in the first case. A copy made for a replaced file is removed unused,
  // while one that a live write still needs, or one that is not recognised, stays where it is.
  const Case cases[] = {
      {"left by a killed write", false, false, false, "old record", false},
      {"held by a write still going on", true, false, false, "NEW record", true},
      {"made for a file replaced since", false, true, false, "NEW record", false},
      {"not one this game wrote", false, false, true, "NEW record", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path file = dir.path() / "TRUV" / "TRUV-OUT.DAT";
    const fs::path copy = dir.path() / "TRUV" / ".TRUV-OUT.DAT.truv-undo";
    WriteFile(file, "old record");
    fs::create_hard_link(file, dir.path() / "SENT.DAT");
    // A killed write in place: the flushed copy is named, the new bytes are in.
    ASSERT_TRUE(StoreKilledAt(dir.path(), WriteStep::kRemoveUndo, "NEW"));
    ASSERT_TRUE(fs::exists(copy));
    if (c.file_replaced_since) {
      // SENT.DAT keeps the old inode in use, so the file made next is sure to get a different
      // inode number.
      fs::remove(file);
      WriteFile(file, "NEW record");
    }
    // Only the first eight bytes change and the rest of the copy stays whole, so the damage at its
    // front alone must make the open leave it.
    if (c.mark_damaged)
      WriteFile(copy, "TRUVundo" + ReadFile(copy).substr(8));
    // Opened in every case but locked in one: an open descriptor does not count as a live write,
    // the lock does.
    const int live = ::open(copy.c_str(), O_RDONLY);
    if (c.held_by_a_live_write) {
      ASSERT_EQ(::flock(live, LOCK_EX), 0);
    }

    const DosDrive next_run(dir.path(), dir.path());
    DosFile::Open(next_run, "\\TRUV\\TRUV-OUT.DAT", FileAccess::kReadExisting).Close();
    ::close(live);
    EXPECT_EQ(ReadFile(file), c.file_after);
    EXPECT_EQ(fs::exists(copy), c.copy_kept);
  }
}

}  // namespace
}  // namespace truv
