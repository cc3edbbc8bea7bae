#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.h"
#include "platform/headless/headless_machine.h"
#include "screen/decoded_letters.h"

namespace truv::fuzz {

// Ends the process with a report when a property of the game does not hold;
// libFuzzer takes the abort for a finding and keeps the input.
void Require(bool holds, std::string_view what);

// Takes a fuzz input apart from the front; whatever has run out reads as empty or 0.
class InputReader {
 public:
  InputReader(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}
  std::uint8_t Byte();
  std::uint16_t Word();  // little-endian
  std::string_view Bytes(std::size_t count);
  std::string_view Rest();

 private:
  std::string_view rest_;
};

// What a target does with one input. Each target defines it; the libFuzzer entry
// point that calls it is in fuzz_support.cpp.
void TestOneInput(InputReader& input);

// The keys of a byte stream as the keyboard delivers them: 0x00 and the next
// byte make an extended key, any other byte is that character.
std::vector<std::string> KeysFromBytes(std::string_view bytes);

// A scratch directory for the whole process, for the targets whose job is the
// host's files: in memory when the machine has /dev/shm (or under
// TRUV_FUZZ_SCRATCH), removed when the process ends.
const std::filesystem::path& ScratchDrive();

void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
// The file's bytes, or nothing (exists false) when there is no such file.
struct FileBytes {
  bool exists = false;
  std::string bytes;
};
FileBytes ReadBytes(const std::filesystem::path& path);

// Whether a machine's drive starts with the game's picture files.
enum class DriveStart { kEmpty, kPictures };
// Whether the target's inputs leave files on the drive to be dropped after each.
enum class InputFiles { kWritten, kNone };

// The headless machine that a target's runs share, built once per process, with
// a fixed clock, a speaker that keeps no tunes, a drive in memory (no input
// touches the host's files), and the pictures and letters decoded so far with
// the room of the last picture file read (bytes that changed are decoded
// again). Every input gets a fresh Run. After each input the machine lets go of
// what the input made, so that an input's allocations and releases balance and
// libFuzzer runs it again only when it may really leak.
class FuzzMachine : public HeadlessMachine {
 public:
  explicit FuzzMachine(DriveStart start = DriveStart::kEmpty,
                       InputFiles files = InputFiles::kWritten);
  ~FuzzMachine();
  FuzzMachine(const FuzzMachine&) = delete;
  FuzzMachine& operator=(const FuzzMachine&) = delete;

  // A new run with the keys, on a black screen that nobody watches.
  Run& NewRun(std::string_view command_line, std::vector<std::string> keys);
  Run& run() { return *run_; }

  // Files of the drive, named from its top folder ("TRUV/TRUV-IN.DAT").
  void Put(std::string_view name, std::string_view bytes);
  FileBytes Read(std::string_view name) const;
  // Empties the drive's TRUV folder, making it when missing; a drive that starts
  // with the pictures keeps the CHARS.SET it started with, put back only when changed.
  void ResetTruvFolder();
  // Drops the run, the keys left and the TRUV folder's files of the input just run.
  void ForgetInput();

 private:
  std::filesystem::path GlyphFile() const;

  InputFiles files_;
  std::optional<std::string> drawn_glyphs_;  // the CHARS.SET of a drive with the pictures
  std::shared_ptr<DecodedPictures> decoded_pictures_ = std::make_shared<DecodedPictures>();
  // Handed from each run to the next.
  DecodedLetters decoded_letters_;
  std::vector<std::uint8_t> picture_file_;
  std::optional<Run> run_;
};

// Every text the run writes must stand on the 25 rows and start on the 80 columns.
void WatchTextPlacement(Display& display);

// The number of records of a registry file of the length: the length over 80 to
// the nearest whole number, an exact half to the even one.
std::size_t RegistryRecordCount(std::size_t length);

// The game writes only player records (type R) into the registry, never shortens
// it and never changes a byte of any other record.
void RequireRegistryKept(std::string_view before, const FileBytes& after);

}  // namespace truv::fuzz
