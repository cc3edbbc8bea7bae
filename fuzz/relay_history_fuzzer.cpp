// A relay pass over any history folder, between two players' drives.
//
// Input: ANNA's TRUV-OUT.DAT, BORIS's TRUV-IN.DAT and BORIS's TRUV-OUT.DAT, each a
// little-endian length and its bytes; then history files to the end, each a kind
// byte, a number byte, a length and the bytes. The kind names the file: one of the
// relay's own records (any case), a drive's last-seen record, a stray numbered
// name, or a name of the input's own.
//
// Whatever the history holds, the pass ends in an orderly way (a report, a refusal
// or a file error), writes no drive's outgoing file, writes into an incoming file
// only a record the history keeps as delivered, and changes no file of the history
// but by appending to a log or replacing a last-seen record.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "mail/exchange.h"
#include "platform/run_end.h"
#include "tools/common/tool_cli.h"
#include "tools/mail/relay.h"

namespace truv::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxFileBytes = 4096;
constexpr std::size_t kMaxFiles = 24;

std::string RegistryNaming(std::string_view local) {
  std::string record = "A" + std::string(local);
  record.resize(80, ' ');
  return record;
}

struct Drives {
  fs::path anna;
  fs::path boris;
  fs::path history;
};

const Drives& MakeDrives() {
  static const Drives drives = [] {
    const fs::path root = ScratchDrive();
    Drives made{root / "anna", root / "boris", root / "history"};
    fs::create_directories(made.anna / "TRUV");
    fs::create_directories(made.boris / "TRUV");
    WriteBytes(made.anna / "TRUV" / "TRUV-CFG.DAT", RegistryNaming("ANNA"));
    WriteBytes(made.boris / "TRUV" / "TRUV-CFG.DAT", RegistryNaming("BORIS"));
    return made;
  }();
  return drives;
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    hex += kDigits[static_cast<unsigned char>(c) >> 4];
    hex += kDigits[static_cast<unsigned char>(c) & 15];
  }
  return hex;
}

// A plain file name made of the bytes, or nothing when they give none.
std::string OwnName(std::string_view bytes) {
  std::string name;
  for (const char c : bytes) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_' || c == '-';
    if (plain)
      name += c;
  }
  if (name == "." || name == ".." || name == "LOCK" || name == "PLAYERS")
    return {};
  return name;
}

std::string HistoryName(InputReader& input, std::uint8_t kind) {
  std::string number = std::to_string(1 + input.Byte() % 9);
  number.insert(0, 6 - number.size(), '0');
  switch (kind % 9) {
    case 0:
      return number + ".OUT";
    case 1:
      return number + ".IN";
    case 2:
      return number + ".LOG";
    case 3:
      return number + ".log";
    case 4:
      return "PLAYERS/" + Hex("ANNA") + ".SEEN";
    case 5:
      return "PLAYERS/" + Hex("BORIS") + ".SEEN";
    case 6:
      return "999999999.TXT";
    case 7:
      return "1" + number + ".OUT";
    default:
      return OwnName(input.Bytes(input.Byte() % 16));
  }
}

std::string Field(InputReader& input) {
  return std::string(input.Bytes(std::min<std::size_t>(input.Word(), kMaxFileBytes)));
}

void PutOrRemove(const fs::path& path, const std::string& bytes) {
  std::error_code error;
  fs::remove(path, error);
  if (!bytes.empty())
    WriteBytes(path, bytes);
}

std::map<std::string, std::string> FilesOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file())
      files[it->path().lexically_relative(folder).string()] = ReadBytes(it->path()).bytes;
  }
  return files;
}

bool EndsWithIgnoringCase(std::string_view name, std::string_view ending) {
  if (name.size() < ending.size())
    return false;
  return std::equal(ending.begin(), ending.end(), name.end() - ending.size(), [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == b;
  });
}

void RequireHistoryKept(const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after) {
  for (const auto& [name, bytes] : before) {
    const auto now = after.find(name);
    Require(now != after.end(), "the pass removed a file of the history");
    if (now->second == bytes || name == "LOCK" || EndsWithIgnoringCase(name, ".SEEN"))
      continue;
    Require(EndsWithIgnoringCase(name, ".LOG") && now->second.compare(0, bytes.size(), bytes) == 0,
            "the pass changed a file of the history other than by appending to a log");
  }
}

// An incoming record the pass wrote must be one the history keeps as delivered,
// stored over the first bytes of the file: the bytes past it stay.
void RequireDeliveredFromHistory(const std::map<std::string, std::string>& history,
                                 const FileBytes& before, const FileBytes& after) {
  if (after.exists == before.exists && after.bytes == before.bytes)
    return;
  const std::string past =
      before.bytes.size() > kInRecordSize ? before.bytes.substr(kInRecordSize) : std::string();
  Require(after.bytes.size() == kInRecordSize + past.size() &&
              after.bytes.compare(kInRecordSize, std::string::npos, past) == 0,
          "a delivery did not keep the bytes past the record");
  bool kept = false;
  for (const auto& [name, bytes] : history) {
    // The relay delivers a record's length, a short file's missing bytes as 0x00.
    std::string record = bytes.substr(0, kInRecordSize);
    record.resize(kInRecordSize, '\0');
    kept = kept || (EndsWithIgnoringCase(name, ".IN") &&
                    after.bytes.compare(0, kInRecordSize, record) == 0);
  }
  Require(kept, "an incoming file holds a record that the history does not keep");
}

}  // namespace

void TestOneInput(InputReader& input) {
  const Drives& drives = MakeDrives();
  const fs::path anna_out = drives.anna / "TRUV" / "TRUV-OUT.DAT";
  const fs::path anna_in = drives.anna / "TRUV" / "TRUV-IN.DAT";
  const fs::path boris_in = drives.boris / "TRUV" / "TRUV-IN.DAT";
  const fs::path boris_out = drives.boris / "TRUV" / "TRUV-OUT.DAT";
  PutOrRemove(anna_out, fuzz::Field(input));
  PutOrRemove(boris_in, fuzz::Field(input));
  PutOrRemove(boris_out, fuzz::Field(input));
  PutOrRemove(anna_in, "");

  std::error_code error;
  fs::remove_all(drives.history, error);
  fs::create_directories(drives.history / "PLAYERS");
  for (std::size_t i = 0; i < kMaxFiles && !input.Rest().empty(); ++i) {
    const std::uint8_t kind = input.Byte();
    const std::string name = HistoryName(input, kind);
    const std::string bytes = fuzz::Field(input);
    if (!name.empty() && !fs::is_directory(drives.history / name, error))
      WriteBytes(drives.history / name, bytes);
  }

  const auto history_before = FilesOf(drives.history);
  const FileBytes anna_out_before = ReadBytes(anna_out);
  const FileBytes boris_out_before = ReadBytes(boris_out);
  const FileBytes anna_in_before = ReadBytes(anna_in);
  const FileBytes boris_in_before = ReadBytes(boris_in);
  std::ostringstream report;
  try {
    static tools::RelayDrives runs;
    const int code = tools::RelayPass({drives.anna, drives.boris}, drives.history, report, runs);
    Require(code == 0 || code == 1, "the pass ended with an exit code other than 0 or 1");
  } catch (const tools::ToolError& refusal) {
    Require(refusal.exit_code() == tools::kExitRefused, "the pass refused with a usage error");
  } catch (const RunEnd& end) {
    Require(end.exit_code() == 1 && !end.message().empty(), "a file error without its report");
  }

  const auto history_after = FilesOf(drives.history);
  RequireHistoryKept(history_before, history_after);
  const FileBytes anna_out_after = ReadBytes(anna_out);
  const FileBytes boris_out_after = ReadBytes(boris_out);
  Require(anna_out_after.bytes == anna_out_before.bytes &&
              boris_out_after.bytes == boris_out_before.bytes,
          "the pass wrote a drive's outgoing file");
  RequireDeliveredFromHistory(history_after, anna_in_before, ReadBytes(anna_in));
  RequireDeliveredFromHistory(history_after, boris_in_before, ReadBytes(boris_in));
}

}  // namespace truv::fuzz
