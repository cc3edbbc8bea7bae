// A whole MailMode run from any incoming record and registry, with a few keys.
//
// Input: one byte whose top bit says whether an older TRUV-OUT.DAT, longer than
// a record, is already there and whose other bits give the number of key bytes
// (at most kMostKeyBytes are used), the key bytes (see KeysFromBytes), a
// little-endian word giving the length of TRUV-IN.DAT, its bytes, and the rest
// as TRUV-CFG.DAT.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "app/start_up.h"
#include "fuzz_support.h"
#include "game/board.h"
#include "mail/exchange.h"
#include "mail/game_text.h"
#include "mail/mail_state.h"
#include "ui/text.h"

namespace truv::fuzz {
namespace {

constexpr char kInFile[] = "TRUV/TRUV-IN.DAT";
constexpr char kOutFile[] = "TRUV/TRUV-OUT.DAT";
constexpr char kRegistryFile[] = "TRUV/TRUV-CFG.DAT";
constexpr std::size_t kMostKeyBytes = 64;
constexpr std::size_t kMostInBytes = 4096;
constexpr std::size_t kPacketNameEnd = 12;
constexpr std::size_t kBbsCodeStart = 1673;

std::string WithoutColons(std::string_view value) {
  std::string line(value);
  std::replace(line.begin(), line.end(), ':', ';');
  return line;
}

// The incoming file changes only in its packet name and bulletin-board code, and
// only by a write of the whole record.
void RequireInFileKept(std::string_view before, const FileBytes& after_file) {
  Require(after_file.exists, "the incoming file is gone");
  const std::string_view after = after_file.bytes;
  const bool rewritten = after.size() != before.size() || after != before;
  if (!rewritten)
    return;
  Require(after.size() == std::max<std::size_t>(before.size(), kInRecordSize),
          "the incoming file was not written as one whole record");
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (i < kPacketNameEnd || (i >= kBbsCodeStart && i < kInRecordSize))
      continue;
    Require(after[i] == before[i], "the incoming file changed outside its two written fields");
  }
}

// An outgoing game must read back as the game the run ended with.
void RequireReadableTurn(std::string_view record, const Run& played) {
  const std::string_view text = TrimRight(FieldOf(record, exchange_field::kOutGameText));
  // The name field keeps a colon that the text must turn into a semicolon.
  const std::string next_name =
      WithoutColons(TrimRight(FieldOf(record, exchange_field::kNextPlayerName)));
  const char flag = record.back();

  const auto reader = std::make_unique<Run>(played.platform, "C:\\");
  Run& run = *reader;
  SplitGameText(run.mail, text);
  const GameTextSections sections = FindSections(run.mail);
  Require(GameLine(run.mail, 6) == std::string_view(&flag, 1),
          "the turn letter of the text differs from the mode flag");
  Require(sections.message_line == 7, "the message section does not start on line 7");
  Require(sections.player_line > 0, "the outgoing text has no player section");
  Require(sections.player_count == played.mail.MailPlayerCount,
          "the outgoing text names another number of players");
  bool next_is_a_player = false;
  for (int k = 1; k <= std::min<std::int64_t>(sections.player_count, 4); ++k) {
    const std::string name = WithoutColons(TrimRight(played.game.PlayerName[k]));
    Require(GameLine(run.mail, sections.player_line + 2 * k - 1) == name,
            "a player's name does not read back");
    next_is_a_player = next_is_a_player || TrimRight(name) == next_name;
  }
  Require(next_is_a_player, "the next player is not one of the game's players");
  Require(sections.board_line > 0, "the outgoing text has no board section");
  for (int index = 0; index < 64; ++index) {
    std::string_view cell = GameLine(run.mail, sections.board_line + index);
    if (index == 0)
      cell = cell.substr(cell.size() - std::min<std::size_t>(cell.size(), 1));
    const char played_cell = CellAt(played.game, index / 8 + 1, index % 8 + 1);
    const char expected = played_cell >= '1' && played_cell <= '5' ? played_cell : '0';
    Require(cell == std::string_view(&expected, 1), "a board cell does not read back");
  }
  Require(sections.last_move_line > 0, "the outgoing text has no last-move line");
  Require(GameLine(run.mail, sections.last_move_line + 1) == "STOP" &&
              run.mail.GameRecordLineCount == sections.last_move_line + 1,
          "the outgoing text does not end in STOP");
}

// What a mail program or an earlier run may have left in the outgoing file.
std::string OlderOutFile() {
  std::string bytes(kOutRecordSize, '#');
  for (int copy = 0; copy < 20; ++copy)
    bytes += "bytes past the record that no run may touch ";
  return bytes;
}

// The outgoing file holds a whole record written over the first bytes of what was
// there, or it is as it was.
void RequireOutFileSound(const FileBytes& before, const FileBytes& out, const Run& played) {
  if (!out.exists) {
    Require(!before.exists, "the outgoing file is gone");
    return;
  }
  const std::size_t old_length = before.exists ? before.bytes.size() : 0;
  Require(out.bytes.size() == std::max<std::size_t>(old_length, kOutRecordSize),
          "the outgoing file is not one record long, or was shortened");
  if (before.exists && out.bytes == before.bytes)
    return;
  Require(out.bytes.substr(kOutRecordSize) ==
              before.bytes.substr(std::min<std::size_t>(kOutRecordSize, old_length)),
          "the bytes past the outgoing record changed");
  const std::string record = out.bytes.substr(0, kOutRecordSize);
  const char flag = record.back();
  Require(flag == 'P' || flag == 'R' || flag == 'C', "the mode flag is not P, R or C");
  if (flag == 'C') {
    Require(IsBlank(std::string_view(record).substr(0, kOutRecordSize - 1)),
            "a cancel record carries a text or a name");
    return;
  }
  RequireReadableTurn(record, played);
}

}  // namespace

void TestOneInput(InputReader& input) {
  const std::uint8_t first = input.Byte();
  const bool older_out_file = (first & 0x80) != 0;
  const std::size_t key_bytes = std::min<std::size_t>(first & 0x7F, kMostKeyBytes);
  std::vector<std::string> keys = KeysFromBytes(input.Bytes(key_bytes));
  const std::string in_bytes(input.Bytes(std::min<std::size_t>(input.Word(), kMostInBytes)));
  const std::string registry(input.Rest());

  // Each input starts with the TRUV folder that the one before left reset.
  static FuzzMachine machine(DriveStart::kPictures);
  machine.Put(kInFile, in_bytes);
  machine.Put(kRegistryFile, registry);
  FileBytes out_before;
  if (older_out_file) {
    out_before = {true, OlderOutFile()};
    machine.Put(kOutFile, out_before.bytes);
  }

  Run& run = machine.NewRun("C:\\", std::move(keys));
  WatchTextPlacement(machine.display);
  const RunEnd end = PlayRun(run);
  const int code = end.exit_code();
  Require(code == 0 || code == 1 || code == 3, "the run ended with an unexpected exit code");

  RequireInFileKept(in_bytes, machine.Read(kInFile));
  RequireRegistryKept(registry, machine.Read(kRegistryFile));
  RequireOutFileSound(out_before, machine.Read(kOutFile), run);
}

}  // namespace truv::fuzz
