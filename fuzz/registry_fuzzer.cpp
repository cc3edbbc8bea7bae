// The six registry readers on any file, then one of the player record writers.
//
// Input: a byte choosing the writer and the entry it works on, 25 bytes of a
// name, and the rest as TRUV-CFG.DAT.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "registry/registry.h"
#include "ui/text.h"

namespace truv::fuzz {
namespace {

constexpr char kRegistryFile[] = "TRUV/TRUV-CFG.DAT";

// The records of the file; a final partial record reads as if blank-filled.
class Records {
 public:
  // The cut drops whatever lies past the counted records. The cut text can still be shorter than
  // that when the last record is partial, and the resize then adds the missing blanks.
  explicit Records(std::string_view file)
      : count_(RegistryRecordCount(file.size())),
        bytes_(file.substr(0, count_ * kRegistryRecordBytes)) {
    bytes_.resize(count_ * kRegistryRecordBytes, ' ');
  }
  std::size_t size() const { return count_; }
  // Counts from 0, while the registry's record numbers count from 1. The view points into this
  // object and must not outlive it.
  std::string_view operator[](std::size_t n) const {
    return std::string_view(bytes_).substr(n * kRegistryRecordBytes, kRegistryRecordBytes);
  }

 private:
  // Must stay declared before bytes_, whose initializer uses it.
  std::size_t count_;
  std::string bytes_;
};

// The record numbers of the records of the types with status N, in file order, up to the limit.
std::vector<int> Listed(const Records& records, std::string_view types, std::size_t limit) {
  std::vector<int> numbers;
  for (std::size_t n = 0; n < records.size() && numbers.size() < limit; ++n) {
    if (types.find(records[n][0]) != std::string_view::npos && records[n][1] == 'N')
      numbers.push_back(static_cast<int>(n + 1));
  }
  return numbers;
}

// The list holds exactly the expected records, as entries of one width, blank after its end.
void RequireList(const Registry& registry, const std::vector<int>& expected, int limit,
                 std::size_t entry_bytes) {
  // Checked before the loop, which uses ListCount to decide how far it may index expected.
  Require(registry.ListCount == static_cast<int>(expected.size()),
          "the list does not hold every listed record up to its limit");
  // List slots start at 1, so slot i pairs with expected[i - 1]. Slots after the end must carry
  // record number 0.
  for (int i = 1; i <= limit; ++i) {
    const bool used = i <= registry.ListCount;
    Require(registry.ListText[i].size() == entry_bytes, "a list entry has the wrong width");
    Require(registry.ListRecordNo[i] == (used ? expected[i - 1] : 0),
            "a list entry carries the wrong record number");
    if (!used)
      Require(registry.ListText[i].find_first_not_of(' ') == std::string::npos,
              "an entry after the end of the list is not blank");
  }
}

// The name starts at byte 1 here, as no status byte is looked at; player records have theirs at
// byte 2. The blank name is static because the returned view outlives the call.
std::string_view FirstOfType(const Records& records, char type) {
  static const std::string kBlankName(kNameWidth, ' ');
  for (std::size_t n = 0; n < records.size(); ++n) {
    if (records[n][0] == type)
      return records[n].substr(1, kNameWidth);
  }
  return kBlankName;
}

// The three lists share the same Registry fields, so each is checked before the next load. The
// player list comes last because RequireWriter picks its entry from it.
void RequireReaders(Run& run, const Records& records) {
  Registry& registry = run.registry;
  ReadSoundOption(run.platform.drive, run.registry);
  Require(registry.SoundOption == FirstOfType(records, 'O'), "the sound option is misread");
  ReadLocalPlayer(run.platform.drive, run.registry);
  Require(registry.LocalPlayerName == FirstOfType(records, 'A'), "the local player is misread");
  LoadDirectorySettings(run.platform.drive, run.registry);
  Require(registry.PictureDir.size() < kRegistryRecordBytes &&
              TrimRight(registry.PictureDir).size() == registry.PictureDir.size(),
          "the picture directory keeps trailing blanks or runs past its record");

  LoadPictureList(run.platform.drive, run.registry);
  RequireList(registry, Listed(records, "C", 110), 110, 34);
  for (int i = 1; i <= registry.ListCount; ++i)
    Require(registry.ListText[i][25] == '.', "a picture entry lacks its full stop");

  LoadBoardList(run.platform.drive, run.registry);
  const std::vector<int> boards = Listed(records, "ET", 100);
  RequireList(registry, boards, 100, 62);
  for (int i = 1; i <= registry.ListCount; ++i) {
    // A record number of 5 means records[4], hence the second subtraction. The list mixes both
    // types, so each kind is compared with its own record's first byte.
    Require(registry.ListKind[i] == records[boards[i - 1] - 1][0], "a board has the wrong kind");
    for (const std::size_t gap : {8u, 19u, 23u, 32u, 41u})
      Require(registry.ListText[i][gap] == ' ', "a board line lacks a column gap");
  }

  LoadPlayerList(run.platform.drive, run.registry);
  RequireList(registry, Listed(records, "R", kPlayerListLimit), kPlayerListLimit, kNameWidth);
}

std::string PlayerRecord(char status, std::string_view name) {
  return PadRight("R" + std::string(1, status) + PadRight(name, kNameWidth), kRegistryRecordBytes);
}

// One writer on the list just loaded; the record it wrote must hold exactly what it should.
void RequireWriter(FuzzMachine& machine, std::uint8_t choice, std::string_view name,
                   std::string_view before) {
  Run& run = machine.run();
  const Registry& registry = run.registry;
  // With three players listed, choice 9 gives 9 % 4 = 1, a rename, and entry 1 + 2 % 3 = 3. An
  // empty list gives entry 0 and avoids a division by zero.
  const int entry = registry.ListCount == 0 ? 0 : 1 + (choice / 4) % registry.ListCount;
  const int record_no = entry == 0 ? 0 : registry.ListRecordNo[entry];
  // The max keeps record number 0 from wrapping to a huge offset; only an add goes on with it.
  const std::size_t at =
      static_cast<std::size_t>(std::max(record_no - 1, 0)) * kRegistryRecordBytes;
  std::string expected;
  switch (choice % 4) {
    case 0:
      AddValidPlayer(run.platform.drive, name);
      expected = PlayerRecord('N', name);
      break;
    case 1:
      if (entry == 0)
        return;
      RenameValidPlayer(run.platform.drive, record_no, name);
      expected = PlayerRecord('N', name);
      break;
    case 2:
      if (entry == 0)
        return;
      DeleteValidPlayer(run.platform.drive, record_no);
      // A delete keeps the name and only turns the status to Y. A listed record has at least its
      // type and status bytes in the file, so at + 2 is never past the end.
      expected = PlayerRecord('Y', std::string(before.substr(at + 2, kNameWidth)));
      break;
    default:
      return;
  }
  const FileBytes after = machine.Read(kRegistryFile);
  RequireRegistryKept(before, after);
  // An add lands after the last counted record, the others on the entry's own record.
  const std::size_t written_at =
      choice % 4 == 0 ? RegistryRecordCount(before.size()) * kRegistryRecordBytes : at;
  Require(after.bytes.substr(written_at, kRegistryRecordBytes) == expected,
          "a player record was not written as it should be");
  // Rewriting a whole record keeps the length; an add, or a rewrite of a partial last record,
  // extends the file to that record's end.
  Require(after.bytes.size() == std::max(before.size(), written_at + kRegistryRecordBytes),
          "a player record write changed the length of the file");
  // Loading again shows that the readers agree with the written file: a deleted player must be
  // gone from the list.
  LoadPlayerList(run.platform.drive, run.registry);
  RequireList(run.registry, Listed(Records(after.bytes), "R", kPlayerListLimit), kPlayerListLimit,
              kNameWidth);
}

}  // namespace

void TestOneInput(InputReader& input) {
  const std::uint8_t choice = input.Byte();
  const std::string name(input.Bytes(kNameWidth));
  const std::string registry(input.Rest());

  // The machine is kept between inputs, so the registry file is put anew for each.
  static FuzzMachine machine;
  machine.Put(kRegistryFile, registry);

  Run& run = machine.NewRun("", {});
  RequireReaders(run, Records(registry));
  // Checked before the writer runs, so that a change made by a reader is not mistaken for the
  // writer's.
  RequireRegistryKept(registry, machine.Read(kRegistryFile));
  RequireWriter(machine, choice, name, registry);
}

}  // namespace truv::fuzz
