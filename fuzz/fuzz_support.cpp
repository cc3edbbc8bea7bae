/*
 * Carries each fuzz input from libFuzzer to a target and cleans up behind it.
 * LLVMFuzzerTestOneInput wraps the raw bytes in an InputReader and hands it to the target's
 * TestOneInput, which usually asks a long-lived FuzzMachine for a new Run. Afterwards each machine
 * listed in LiveMachines forgets the input. Decoded letters and the picture file's room move into
 * the run in NewRun and back out in ForgetInput, so the two calls have to alternate for that cache
 * to survive. Checks report through Require, which aborts the process.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "app/start_up.h"
#include "registry/registry_record.h"
#include "tools/art/artwork.h"

namespace truv::fuzz {

namespace fs = std::filesystem;

namespace {

fs::path ScratchParent() {
  // A variable that is set but empty counts as not set.
  if (const char* chosen = std::getenv("TRUV_FUZZ_SCRATCH"); chosen != nullptr && *chosen)
    return chosen;
  // The overload with an error code keeps a missing /dev/shm from throwing; the directory must
  // also be writable, or the system's temporary directory is used.
  std::error_code error;
  if (fs::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0)
    return "/dev/shm";
  return fs::temp_directory_path();
}

}  // namespace

void Require(bool holds, std::string_view what) {
  if (holds)
    return;
  // The length goes along as the precision because a string_view need not end in a zero byte.
  std::fprintf(stderr, "fuzz finding: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

std::uint8_t InputReader::Byte() {
  if (rest_.empty())
    return 0;
  const auto byte = static_cast<std::uint8_t>(rest_.front());
  rest_.remove_prefix(1);
  return byte;
}

std::uint16_t InputReader::Word() {
  // Two statements fix the order of the reads, which the operands of a single | would leave open.
  // Bytes 0x34 0x12 give 0x1234; a lone last byte becomes the low half with 0 above it.
  const std::uint16_t low = Byte();
  const std::uint16_t high = Byte();
  return static_cast<std::uint16_t>(low | (high << 8));
}

std::string_view InputReader::Bytes(std::size_t count) {
  // substr cuts the count to what is left, and only that much is removed, since removing more than
  // the view holds is undefined. The result points into libFuzzer's buffer, so it must be copied
  // to outlast the input.
  const std::string_view taken = rest_.substr(0, count);
  rest_.remove_prefix(taken.size());
  return taken;
}

std::string_view InputReader::Rest() {
  return Bytes(rest_.size());
}

std::vector<std::string> KeysFromBytes(std::string_view bytes) {
  std::vector<std::string> keys;
  keys.reserve(bytes.size());
  // The bytes 41 00 48 00 give two keys, "A" and the pair 00 48; a 0x00 with nothing after it is
  // dropped.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\0') {
      keys.emplace_back(1, bytes[i]);
    } else if (i + 1 < bytes.size()) {
      keys.push_back(std::string{'\0', bytes[i + 1]});
      ++i;
    }
  }
  return keys;
}

// The folder lives as long as the process; libFuzzer's orderly ends run static destructors.
const fs::path& ScratchDrive() {
  static const ScratchFolder scratch(ScratchParent(), "truv-fuzz");
  return scratch.path();
}

namespace {

// The machines alive, which forget each input once it has run.
std::vector<FuzzMachine*>& LiveMachines() {
  // The first machine's constructor calls this before it finishes, so the list is destroyed after
  // any static machine, and their destructors can still erase themselves from it.
  static std::vector<FuzzMachine*> machines;
  return machines;
}

// The game's pictures, drawn once for the process.
const fs::path& ArtworkFolder() {
  static const fs::path folder = [] {
    const fs::path drawn = ScratchDrive() / "artwork";
    WriteArtwork(drawn);
    return drawn;
  }();
  return folder;
}

}  // namespace

void WriteBytes(const fs::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  bool written = fd >= 0;
  // write may take only part of the bytes, so the loop goes on with the remainder. Empty input
  // skips the loop and leaves an empty file.
  while (written && !bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    written = count > 0;
    bytes.remove_prefix(written ? static_cast<std::size_t>(count) : 0);
  }
  if (fd >= 0)
    ::close(fd);
  // Thrown only after the descriptor is closed, so a failure does not leak it.
  if (!written)
    throw std::runtime_error("cannot write " + path.string());
}

FileBytes ReadBytes(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return {};
  // Set once the file opens, so an empty file stays distinct from one that could not be opened.
  FileBytes file{true, {}};
  char chunk[16384];
  ssize_t count;
  while ((count = ::read(fd, chunk, sizeof chunk)) > 0)
    file.bytes.append(chunk, static_cast<std::size_t>(count));
  ::close(fd);
  return file;
}

FuzzMachine::FuzzMachine(DriveStart start, InputFiles files)
    : HeadlessMachine({.fixed_time = DateTime{1995, 5, 14, 14, 5, 33},
                       .keep_tunes = false,
                       .drive_in_memory = true}),
      files_(files) {
  if (start == DriveStart::kPictures) {
    memory_files.CopyFromHost(ArtworkFolder(), drive.drive_dir());
    drawn_glyphs_ = *memory_files.Find(GlyphFile());
  }
  LiveMachines().push_back(this);
}

FuzzMachine::~FuzzMachine() {
  std::erase(LiveMachines(), this);
}

Run& FuzzMachine::NewRun(std::string_view command_line, std::vector<std::string> keys) {
  // An observer set for an earlier input would otherwise go on checking this one.
  display.set_text_observer(nullptr);
  display.SetMode();
  keyboard.Load(std::move(keys));
  // Destroys any earlier run first, along with the letters and file room it still holds;
  // ForgetInput has to have taken them back by then.
  run_.emplace(platform, command_line);
  run_->screen.decoded_pictures = decoded_pictures_;
  run_->screen.decoded_letters = std::move(decoded_letters_);
  run_->screen.picture_file = std::move(picture_file_);
  FillKeyTable(*run_);
  return *run_;
}

void FuzzMachine::Put(std::string_view name, std::string_view bytes) {
  memory_files.Put(drive.drive_dir() / name, bytes);
}

FileBytes FuzzMachine::Read(std::string_view name) const {
  const std::string* bytes = memory_files.Find(drive.drive_dir() / name);
  return bytes ? FileBytes{true, *bytes} : FileBytes{};
}

// The glyphs are kept rather than copied out and back for every input: the same
// bytes in the same file, unless the input changed them.
void FuzzMachine::ResetTruvFolder() {
  const fs::path glyphs = GlyphFile();
  memory_files.AddFolder(glyphs.parent_path());
  memory_files.EmptyFolder(glyphs.parent_path(), drawn_glyphs_ ? glyphs : fs::path());
  if (!drawn_glyphs_)
    return;
  // The file is spared by name, whatever it now holds, so its bytes still need comparing; a null
  // means the input removed it.
  const std::string* now = memory_files.Find(glyphs);
  if (now == nullptr || *now != *drawn_glyphs_)
    memory_files.Put(glyphs, *drawn_glyphs_);
}

fs::path FuzzMachine::GlyphFile() const {
  return drive.drive_dir() / "TRUV" / "CHARS.SET";
}

void FuzzMachine::ForgetInput() {
  if (run_) {
    // Must come before the reset, which would destroy them with the run.
    decoded_letters_ = std::move(run_->screen.decoded_letters);
    picture_file_ = std::move(run_->screen.picture_file);
  }
  run_.reset();
  keyboard.Load({});
  if (files_ == InputFiles::kWritten)
    ResetTruvFolder();
}

void WatchTextPlacement(Display& display) {
  display.set_text_observer([](int row, int col, Colour colour, std::string_view) {
    Require(row >= 1 && row <= Display::kTextRows, "text written outside rows 1 to 25");
    Require(col >= 1 && col <= Display::kTextColumns, "text starting outside columns 1 to 80");
    Require(colour <= 15, "text in a colour that is not an EGA colour");
  });
}

std::size_t RegistryRecordCount(std::size_t length) {
  const std::size_t whole = length / kRegistryRecordBytes;
  const std::size_t rest = length % kRegistryRecordBytes;
  // With records of 80 bytes, 120 is one and a half and goes up to 2, 200 is two and a half and
  // stays at 2, and 201 goes up to 3.
  const bool up =
      rest * 2 > kRegistryRecordBytes || (rest * 2 == kRegistryRecordBytes && whole % 2 == 1);
  return whole + (up ? 1 : 0);
}

void RequireRegistryKept(std::string_view before, const FileBytes& after_file) {
  Require(after_file.exists, "the registry is gone");
  const std::string_view after = after_file.bytes;
  Require(after.size() >= before.size(), "the registry was shortened");
  const std::size_t records_before = RegistryRecordCount(before.size());
  for (std::size_t start = 0; start < after.size(); start += kRegistryRecordBytes) {
    const std::size_t end = std::min(start + kRegistryRecordBytes, after.size());
    const std::size_t kept_end = std::min(end, before.size());
    const bool untouched = end <= before.size() &&
                           after.substr(start, end - start) == before.substr(start, end - start);
    // A registry of 100 bytes counts as 1 record, so its last 20 bytes may be overwritten by a new
    // player record; one of 130 counts as 2, so its last 50 bytes are checked below as an existing
    // record.
    if (start / kRegistryRecordBytes >= records_before) {
      // A new record, or over a fragment too short to count as one.
      Require(untouched || after[start] == 'R', "a record other than a player record was added");
      continue;
    }
    // In range, because the count rounds up only over a record that has begun. A player record may
    // change in any byte but its type.
    if (before[start] == 'R') {
      Require(after[start] == 'R', "a player record became another kind of record");
      continue;
    }
    Require(after.substr(start, kept_end - start) == before.substr(start, kept_end - start),
            "a record other than a player record was changed");
    // Empty for a record that was whole before; with 130 bytes before, it covers 130 up to 160.
    const std::string_view filled = after.substr(kept_end, end - kept_end);
    Require(filled.find_first_not_of(' ') == std::string_view::npos,
            "the rest of a partial record was filled with something other than blanks");
  }
}

}  // namespace truv::fuzz

// A target's input, taken apart from the front by the target's own TestOneInput.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  truv::fuzz::InputReader input(data, size);
  truv::fuzz::TestOneInput(input);
  for (truv::fuzz::FuzzMachine* machine : truv::fuzz::LiveMachines())
    machine->ForgetInput();
  return 0;
}
