/*
 * Turns the bytes of a registry file into numbered fixed-size records and prints one line of text
 * for each. RegistryBytes owns the bytes and answers questions by record number, and
 * DescribeRegistry walks the numbers from 1 upwards, handing each to Describe. What a line says
 * depends on the other records too: for some types one record counts and its rivals are not read,
 * and for lists the entries before it may have filled the list. That second rule rests on a single
 * ListCounter shared by the whole walk, so the records must be visited once each and in file
 * order.
 */
#include "tools/reg/registry_records.h"

#include <string>

#include "mail/exchange.h"
#include "mail/send_turn.h"
#include "registry/registry.h"
#include "tools/common/dos_bytes.h"
#include "ui/edit_field.h"
#include "ui/text.h"

namespace truv::tools {

// The count is taken from contents_, not from the moved-from parameter. This works because
// contents_ is declared before count_ and so is initialised first; keep that order in the class.
RegistryBytes::RegistryBytes(std::string contents)
    : contents_(std::move(contents)), count_(RegistryRecordCount(contents_.size())) {}

// Records are numbered from 1, so record 1 starts at offset 0 and record 3 at twice the record
// size. The widening to 64 bits comes before the multiplication, which keeps large offsets from
// overflowing an int.
std::uint64_t RecordOffset(int record_no) {
  return kRegistryRecordBytes * static_cast<std::uint64_t>(record_no - 1);
}

std::string RegistryBytes::Record(int record_no) const {
  const std::uint64_t offset = RecordOffset(record_no);
  std::string record =
      offset < contents_.size() ? contents_.substr(offset, kRegistryRecordBytes) : "";
  // Pads a short or absent record with blanks, so callers can index and cut fields without
  // checking the length.
  record.resize(kRegistryRecordBytes, ' ');
  return record;
}

std::size_t RegistryBytes::StoredBytes(int record_no) const {
  const std::uint64_t offset = RecordOffset(record_no);
  // Must come before the subtraction below, which is unsigned and would wrap to a huge number for
  // a record past the end.
  if (offset >= contents_.size())
    return 0;
  return static_cast<std::size_t>(
      std::min<std::uint64_t>(kRegistryRecordBytes, contents_.size() - offset));
}

char RegistryBytes::TypeOf(int record_no) const {
  return Record(record_no)[0];
}

// Scans upwards and stops at the first match. Since records start at 1, 0 is free to mean that
// there is none.
int RegistryBytes::FirstOfType(char type) const {
  for (int n = 1; n <= count_; ++n) {
    if (TypeOf(n) == type)
      return n;
  }
  return 0;
}

int RegistryBytes::LastOfType(char type) const {
  for (int n = count_; n >= 1; --n) {
    if (TypeOf(n) == type)
      return n;
  }
  return 0;
}

std::string NewRecord(char type) {
  std::string record(kRegistryRecordBytes, ' ');
  record[0] = type;
  return record;
}

namespace {

// The record number of a list line, right-aligned.
constexpr std::size_t kRecordNumberWidth = 4;

std::string TrimmedField(std::string_view record, Field field) {
  return Quoted(TrimRight(FieldOf(record, field)));
}

// The match is case-sensitive and may fall anywhere in the text field; a field without a capital
// "ON" counts as off.
bool HasSoundOn(std::string_view record) {
  return FieldOf(record, registry_field::kText).find("ON") != std::string_view::npos;
}

// Counts the listed entries of list types in file order, so that entries past a
// list's limit can be told apart.
class ListCounter {
 public:
  // Whether a listed entry of this type still fits its list.
  bool Loaded(char type) {
    // Types other than 'R' and 'C' share the board counter, so 'E' and 'T' entries fill one list
    // together.
    int& seen = type == 'R' ? players_ : type == 'C' ? pictures_ : boards_;
    const int limit = type == 'R'   ? kPlayerListLimit
                      : type == 'C' ? kPictureListLimit
                                    : kBoardListLimit;
    // The entry is counted before the comparison, so with a limit of 10 the tenth entry still fits
    // and the eleventh does not.
    return ++seen <= limit;
  }

 private:
  int players_ = 0;
  int pictures_ = 0;
  int boards_ = 0;
};

std::string ListedNote(std::string_view record, ListCounter& lists, std::string_view listed,
                       std::string_view deleted) {
  const char type = record[0];
  const char status = FieldOf(record, registry_field::kStatus)[0];
  // Only entries with status 'N' reach the counter, so deleted ones take up no room in their list.
  if (status == 'N') {
    return lists.Loaded(type) ? std::string(listed)
                              : std::string(listed) + ", but past the list's limit: not loaded";
  }
  // An empty deleted text means the type has no wording for 'Y', which is then reported as a plain
  // status like any other letter.
  if (status == 'Y' && !deleted.empty())
    return std::string(deleted);
  return "status " + Quoted(std::string_view(&status, 1)) + ": not listed";
}

// Gives the role to the one record that counts and points the others to it. With 'P' records 3 and
// 7 the last one counts, so record 3 reads "not read: record 7 counts".
std::string CountingNote(int record_no, int counting_no, std::string_view role) {
  if (record_no == counting_no)
    return std::string(role);
  return "not read: record " + std::to_string(counting_no) + " counts";
}

std::string Describe(const RegistryBytes& registry, int record_no, ListCounter& lists) {
  const std::string record = registry.Record(record_no);
  const char type = record[0];
  std::string what;
  std::string note;
  switch (type) {
    case 'A':
      what = "local player    " + TrimmedField(record, registry_field::kText);
      note = CountingNote(record_no, registry.FirstOfType('A'), "the player at this PC");
      break;
    case 'O':
      what = "sound option    " + TrimmedField(record, registry_field::kText);
      note = CountingNote(
          record_no, registry.FirstOfType('O'),
          HasSoundOn(record) ? "sound cues on in mail games" : "sound cues off in mail games");
      break;
    case 'R':
      what = "player          " + TrimmedField(record, registry_field::kListedName);
      note = ListedNote(record, lists, "listed", "deleted");
      break;
    case 'C':
      what = "picture         " + TrimmedField(record, registry_field::kListedName) + " " +
             Quoted(TrimRight(FieldOf(record, registry_field::kPictureBase))) + " (.FCE)";
      note = ListedNote(record, lists, "in use", "");
      break;
    case 'P':
      what = "picture folder  " + TrimmedField(record, registry_field::kDirectoryText);
      note = CountingNote(record_no, registry.LastOfType('P'), "the picture folder");
      break;
    case 'L':
    case 'M':
    case 'Q':
      what = "text            " + TrimmedField(record, registry_field::kDirectoryText);
      note = "not used by the game";
      break;
    case 'E':
    case 'T':
      // The board code is quoted untrimmed, so its trailing blanks stay visible, unlike those of
      // the other fields.
      what = "board           " + TrimmedField(record, registry_field::kBoardName) + " format " +
             TrimmedField(record, registry_field::kBoardFormat) + " code " +
             Quoted(FieldOf(record, registry_field::kBoardCode)) + " packer " +
             TrimmedField(record, registry_field::kBoardPacker) + " unpacker " +
             TrimmedField(record, registry_field::kBoardUnpacker) + " description " +
             TrimmedField(record, registry_field::kBoardDescription);
      note = ListedNote(record, lists,
                        type == 'E' ? "listed, in light magenta" : "listed, in magenta", "");
      break;
    default:
      what = "unknown type";
      note = "ignored by the game";
      break;
  }
  // Built without the standard streams, which the web page does without.
  std::string number = std::to_string(record_no);
  if (number.size() < kRecordNumberWidth)
    number.insert(0, kRecordNumberWidth - number.size(), ' ');
  std::string line =
      number + "  " + Printable(std::string_view(&type, 1)) + "  " + what + "  (" + note;
  // Record has already hidden any shortfall behind blanks, so the stored length is asked for
  // separately.
  const std::size_t stored = registry.StoredBytes(record_no);
  if (stored < kRegistryRecordBytes)
    line += "; only " + std::to_string(stored) + " of " + std::to_string(kRegistryRecordBytes) +
            " bytes in the file, the rest read as blanks";
  return line + ")";
}

}  // namespace

std::vector<std::string> DescribeRegistry(const RegistryBytes& registry) {
  std::vector<std::string> lines;
  ListCounter lists;
  for (int n = 1; n <= registry.count(); ++n)
    lines.push_back(Describe(registry, n, lists));
  // The offset of the record after the last is also the end of the counted ones. When the final
  // record is partial but counted, this lies beyond the file's length and no extra line is added.
  const std::uint64_t counted = RecordOffset(registry.count() + 1);
  if (registry.length() > counted) {
    const std::string where = registry.count() == 0
                                  ? std::string(" bytes")
                                  : " bytes after record " + std::to_string(registry.count());
    lines.push_back("        " + std::to_string(registry.length() - counted) + where +
                    ", too few to count as a record: the game reads them as nothing");
  }
  return lines;
}

}  // namespace truv::tools
