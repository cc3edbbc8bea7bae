// The record writer on every shape of file it may meet, with a failure at any
// of its steps: the file is the new one after a write that went through and the
// old one after a failed one, the run reports exactly the failure it met, and
// the file stays the same file.
//
// Input: a byte choosing the shape (plain, behind a symbolic link, with a second
// hard link, missing; with or without a leftover temporary file) and the old
// file's mode, a byte choosing the failing step and its error, the offset and
// the length of the stored bytes (16 bits each), the stored bytes, and the rest
// as the old file.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/files.h"
#include "platform/run_end.h"
#include "platform/safe_write.h"

namespace truv::fuzz {
namespace {

namespace fs = std::filesystem;

enum class Shape { kPlain, kSymbolicLink, kHardLinked, kMissing };

constexpr char kDosPath[] = "\\TRUV\\TRUV-OUT.DAT";
constexpr char kLeftover[] = ".TRUV-OUT.DAT.truv-k1lled";
constexpr int kErrors[] = {EIO, ENOSPC, EACCES, EROFS};
constexpr mode_t kModes[] = {0644, 0600, 0640, 0664};
constexpr int kSteps = static_cast<int>(WriteStep::kRemoveUndo) + 1;

std::string Expected(std::string old, std::uint64_t offset, std::string_view bytes) {
  if (old.size() < offset + bytes.size())
    old.resize(offset + bytes.size(), '\0');
  old.replace(offset, bytes.size(), bytes);
  return old;
}

// Whether the folder holds a name that no write should have left there.
bool HoldsStrays(const fs::path& folder, std::initializer_list<std::string_view> allowed) {
  DIR* listing = ::opendir(folder.c_str());
  Require(listing != nullptr, "a folder of the drive is gone");
  bool stray = false;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    stray = stray || (name != "." && name != ".." &&
                      std::find(allowed.begin(), allowed.end(), name) == allowed.end());
  }
  ::closedir(listing);
  return stray;
}

// The drive's two folders, made once; every input starts with them empty. A
// file of an earlier input is one of the names the checks allow, as the checks
// of that input found nothing else.
struct Drive {
  Drive()
      : dir(ScratchDrive() / "writer"),
        truv(dir / "TRUV"),
        outbox(dir / "OUTBOX"),
        name(truv / "TRUV-OUT.DAT"),
        mail(outbox / "MAIL.DAT"),
        sent(outbox / "SENT.DAT"),
        leftover(truv / kLeftover) {
    fs::create_directories(truv);
    fs::create_directories(outbox);
  }
  void Empty() const {
    for (const fs::path* file : {&name, &mail, &sent, &leftover})
      ::unlink(file->c_str());
  }

  fs::path dir, truv, outbox, name, mail, sent, leftover;
};

}  // namespace

void TestOneInput(InputReader& input) {
  const std::uint8_t shape_byte = input.Byte();
  const auto shape = static_cast<Shape>(shape_byte & 3);
  const bool leftover = (shape_byte & 4) != 0;
  const mode_t mode = kModes[(shape_byte >> 3) & 3];
  const std::uint8_t fault_byte = input.Byte();
  const int failing_step = fault_byte % (kSteps + 1) - 1;  // -1: nothing fails
  const int injected = kErrors[(fault_byte / (kSteps + 1)) % 4];
  const std::uint16_t offset = input.Word();
  const std::uint16_t length = input.Word();
  const std::string bytes(input.Bytes(length));
  const std::string old(input.Rest());

  static const Drive files;
  files.Empty();
  const fs::path& name = files.name;
  const fs::path& real = shape == Shape::kSymbolicLink ? files.mail : name;
  if (shape != Shape::kMissing) {
    WriteBytes(real, old);
    Require(::chmod(real.c_str(), mode) == 0, "the old file's mode could not be set");
  }
  if (shape == Shape::kSymbolicLink)
    Require(::symlink("../OUTBOX/MAIL.DAT", name.c_str()) == 0, "the link could not be made");
  if (shape == Shape::kHardLinked)
    Require(::link(name.c_str(), files.sent.c_str()) == 0, "the second link could not be made");
  if (leftover)
    WriteBytes(files.leftover, "left by a killed run");

  DosDrive drive(files.dir, files.dir);
  bool hit = false;
  drive.set_write_fault_injector([&](WriteStep step) {
    if (static_cast<int>(step) != failing_step)
      return 0;
    hit = true;
    return injected;
  });
  std::vector<std::string> notices;
  drive.set_notice_sink([&](const std::string& line) { notices.push_back(line); });
  std::string error;
  try {
    StoreBytesSafely(drive, kDosPath, offset,
                     {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  } catch (const RunEnd& end) {
    Require(end.exit_code() == 1, "a file error ended the run with another exit code");
    error = end.message();
  }

  const std::string expected = Expected(shape == Shape::kMissing ? "" : old, offset, bytes);
  const FileBytes after = ReadBytes(real);
  const bool folder_flush_failed = hit && failing_step == static_cast<int>(WriteStep::kSyncFolder);
  if (error.empty()) {
    // A folder that takes no new file is written in place instead, and one
    // that takes no copy of the old bytes either is written in place without it.
    const bool refusing_step = failing_step == static_cast<int>(WriteStep::kCreateTemporary) ||
                               failing_step == static_cast<int>(WriteStep::kCreateUndo);
    const bool folder_refused = refusing_step && injected == EACCES && shape != Shape::kMissing;
    Require(!hit || folder_flush_failed || folder_refused, "an injected failure went unreported");
    Require(after.exists && after.bytes == expected, "a write that went through left other bytes");
    Require(notices.size() == (folder_flush_failed ? 1u : 0u),
            "a failed folder flush was not told, or something else was");
  } else {
    Require(hit && !folder_flush_failed, "a failure was reported that did not happen");
    Require(error == FileReportLine(kDosPath, FileErrorReason(injected)),
            "the report names another failure than the one met");
    // A write in place that failed after its bytes went in has put the old ones back.
    const bool old_kept = shape == Shape::kMissing ? !after.exists : after.bytes == old;
    Require(old_kept, "a write reported as failed left other bytes than the old ones");
  }
  if (shape == Shape::kSymbolicLink) {
    Require(fs::is_symlink(name) && fs::read_symlink(name) == "../OUTBOX/MAIL.DAT",
            "the symbolic link was replaced");
  }
  if (shape == Shape::kHardLinked) {
    Require(fs::equivalent(name, files.sent), "the hard link was broken");
  }
  if (shape != Shape::kMissing && after.exists) {
    Require((fs::status(real).permissions() & fs::perms::all) == fs::perms(mode),
            "the file's mode changed");
  }
  Require(!HoldsStrays(files.truv, {"TRUV-OUT.DAT", kLeftover}),
          "a temporary file or a copy of the old bytes was left beside the name");
  Require(!HoldsStrays(files.outbox, {"MAIL.DAT", "SENT.DAT"}),
          "a temporary file was left beside the real file");
}

}  // namespace truv::fuzz
