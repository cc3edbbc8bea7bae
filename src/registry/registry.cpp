#include "registry/registry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/memory_files.h"
#include "platform/safe_write.h"
#include "registry/registry_state.h"
#include "ui/text.h"

namespace truv {

namespace {

using Record = std::string;           // always kRegistryRecordBytes long
using RecordView = std::string_view;  // always kRegistryRecordBytes long

constexpr std::uint64_t kRecordBytes = kRegistryRecordBytes;
constexpr int kRecordsPerRead = 4096;
// A registry of a few thousand records is kept for the run; a larger one is
// read again in chunks whenever it is consulted.
constexpr std::uint64_t kKeptBytes = 1 << 18;

// Held for the whole of a read-modify-write, so that writers in other processes
// never lose one another's records.
FileLock LockRegistry(const DosDrive& drive) {
  return FileLock::Exclusive(drive, kRegistryPath);
}

}  // namespace

std::uint64_t RecordOffset(int record_no) {
  return kRecordBytes * static_cast<std::uint64_t>(record_no - 1);
}

namespace {

DosFile OpenRegistry(const DosDrive& drive) {
  return DosFile::Open(drive, kRegistryPath, FileAccess::kReadWriteCreate);
}

// Bytes missing from a final partial record read as blanks, like the padding of a field.
Record ReadRecord(const DosFile& file, int record_no) {
  std::array<std::uint8_t, kRegistryRecordBytes> bytes{};
  const std::size_t got =
      file.ReadAt(kRecordBytes * static_cast<std::uint64_t>(record_no - 1), bytes);
  Record record(kRegistryRecordBytes, ' ');
  for (std::size_t i = 0; i < got; ++i)
    record[i] = static_cast<char>(bytes[i]);
  return record;
}

void WriteRecord(const DosDrive& drive, std::uint64_t offset, const Record& record) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(record.data());
  StoreBytesSafely(drive, kRegistryPath, offset,
                   std::span<const std::uint8_t>(bytes, record.size()));
}

// Visits the whole records of the bytes, the first of them numbered first;
// false when the visitor stopped. The visitor takes a record and its number and
// returns false to stop reading; a template, as a std::function would make room
// anew at every call for a visitor that holds more than two references.
template <typename Visit>
bool VisitRecords(RecordView bytes, int first, Visit& visit) {
  const std::size_t records = bytes.size() / kRegistryRecordBytes;
  for (std::size_t i = 0; i < records; ++i) {
    if (!visit(bytes.substr(kRegistryRecordBytes * i, kRegistryRecordBytes),
               first + static_cast<int>(i))) {
      return false;
    }
  }
  return true;
}

std::span<std::uint8_t> BytesOf(std::string& text) {
  return {reinterpret_cast<std::uint8_t*>(text.data()), text.size()};
}

// The kept records, while the file and the drive's writes are as they were.
const std::string* KeptRecords(const DosDrive& drive, const RegistryCopy& kept) {
  if (!kept.version || kept.write_count != drive.write_count())
    return nullptr;
  // A drive in memory that has not changed since needs no look at the file.
  const MemoryFiles* memory = drive.memory_files();
  if (memory && kept.memory_changes == memory->change_count())
    return &kept.records;
  const FoundName found = drive.FindName(kRegistryPath);
  if (!found.seen || !(VersionOf(*found.seen) == *kept.version))
    return nullptr;
  return &kept.records;
}

// A short read leaves blanks, as ReadRecord pads a partial record.
void Keep(const DosDrive& drive, const DosFile& file, int count, RegistryCopy& kept) {
  kept.version.reset();
  kept.records.assign(kRegistryRecordBytes * static_cast<std::size_t>(count), ' ');
  file.ReadAt(0, BytesOf(kept.records));
  kept.version = file.Version();
  kept.write_count = drive.write_count();
  const MemoryFiles* memory = drive.memory_files();
  kept.memory_changes = memory ? std::optional(memory->change_count()) : std::nullopt;
}

// The file is read a few hundred records at a time: a registry of a million
// records costs a few hundred reads, however often the game consults it.
template <typename Visit>
void ForEachRecord(const DosDrive& drive, RegistryCopy& kept, Visit visit) {
  if (const std::string* records = KeptRecords(drive, kept)) {
    VisitRecords(*records, 1, visit);
    return;
  }
  DosFile file = OpenRegistry(drive);
  const int count = RegistryRecordCount(file.Length());
  if (RecordOffset(count + 1) <= kKeptBytes) {
    Keep(drive, file, count, kept);
    file.Close();
    VisitRecords(kept.records, 1, visit);
    return;
  }
  std::string chunk;
  bool more = true;
  for (int first = 1; more && first <= count; first += kRecordsPerRead) {
    const int records = std::min(kRecordsPerRead, count - first + 1);
    // What a short read leaves stays blank, as ReadRecord pads a partial record.
    chunk.assign(kRegistryRecordBytes * static_cast<std::size_t>(records), ' ');
    file.ReadAt(RecordOffset(first), BytesOf(chunk));
    more = VisitRecords(chunk, first, visit);
  }
  file.Close();
}

Record PlayerRecord(char status, std::string_view name) {
  Record record = "R";
  record += status;
  record += PadRight(name, kNameWidth);
  return PadRight(record, kRegistryRecordBytes);
}

// The text of the first record of the type, or blanks, stored in the room text has.
void ReadFirstOfType(const DosDrive& drive, RegistryCopy& kept, char type, std::string& text) {
  bool found = false;
  ForEachRecord(drive, kept, [&](RecordView record, int) {
    found = record[0] == type;
    if (found)
      text.assign(FieldOf(record, registry_field::kText));
    return !found;
  });
  if (!found)
    text.assign(kNameWidth, ' ');
}

void ClearList(Registry& registry, int limit, std::size_t entry_bytes) {
  registry.ListCount = 0;
  registry.ListText.Clear(limit, entry_bytes);
  for (int i = 1; i <= kListSize; ++i) {
    registry.ListRecordNo[i] = 0;
    registry.ListKind[i] = ' ';
  }
}

bool Listed(RecordView record) {
  return FieldOf(record, registry_field::kStatus) == "N";
}

// The new entry's number; its text is set, and may be added to.
int AddEntry(Registry& registry, std::string_view text, int record_no, char kind) {
  const int entry = ++registry.ListCount;
  registry.ListText.Set(entry, text);
  registry.ListRecordNo[entry] = record_no;
  registry.ListKind[entry] = kind;
  return entry;
}

char ToUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char ToLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string SentenceCase(std::string_view text) {
  std::string result(text);
  for (std::size_t i = 0; i < result.size(); ++i) {
    result[i] = i == 0 ? ToUpper(result[i]) : ToLower(result[i]);
  }
  return result;
}

std::string BoardLine(RecordView record) {
  using namespace registry_field;
  // Its five fields and the blanks between them fill a list entry's room exactly.
  static_assert(kBoardName.length + kBoardFormat.length + kBoardCode.length + kBoardPacker.length +
                    kBoardUnpacker.length + kBoardDescription.length + 5 ==
                ListTexts::kEntryBytes);
  std::string line(FieldOf(record, kBoardName));
  for (const Field field : {kBoardFormat, kBoardCode, kBoardPacker, kBoardUnpacker}) {
    line += ' ';
    line += FieldOf(record, field);
  }
  return line + ' ' + SentenceCase(FieldOf(record, kBoardDescription));
}

}  // namespace

int RegistryRecordCount(std::uint64_t length_bytes) {
  const std::uint64_t whole = length_bytes / kRecordBytes;
  const std::uint64_t rest = length_bytes % kRecordBytes;
  const bool up = rest * 2 > kRecordBytes || (rest * 2 == kRecordBytes && whole % 2 == 1);
  const std::uint64_t count = whole + (up ? 1 : 0);
  return static_cast<int>(std::min<std::uint64_t>(count, std::numeric_limits<int>::max()));
}

std::uint64_t NewRecordOffset(std::uint64_t length_bytes) {
  return kRecordBytes * static_cast<std::uint64_t>(RegistryRecordCount(length_bytes));
}

void ReadSoundOption(const DosDrive& drive, Registry& registry) {
  ReadFirstOfType(drive, registry.kept, 'O', registry.SoundOption);
}

void ReadLocalPlayer(const DosDrive& drive, Registry& registry) {
  ReadFirstOfType(drive, registry.kept, 'A', registry.LocalPlayerName);
}

void LoadPlayerList(const DosDrive& drive, Registry& registry) {
  ClearList(registry, kPlayerListLimit, kNameWidth);
  ForEachRecord(drive, registry.kept, [&](RecordView record, int record_no) {
    if (record[0] == 'R' && registry.ListCount < kPlayerListLimit && Listed(record)) {
      AddEntry(registry, FieldOf(record, registry_field::kListedName), record_no, ' ');
    }
    return true;
  });
}

void LoadPictureList(const DosDrive& drive, Registry& registry) {
  ClearList(registry, kPictureListLimit, kPictureEntryBytes);
  ForEachRecord(drive, registry.kept, [&](RecordView record, int record_no) {
    if (record[0] == 'C' && registry.ListCount < kPictureListLimit && Listed(record)) {
      const int entry =
          AddEntry(registry, FieldOf(record, registry_field::kListedName), record_no, ' ');
      registry.ListText.Append(entry, ".");
      registry.ListText.Append(entry, FieldOf(record, registry_field::kPictureBase));
    }
    return true;
  });
}

void LoadDirectorySettings(const DosDrive& drive, Registry& registry) {
  ForEachRecord(drive, registry.kept, [&](RecordView record, int) {
    std::string* text = nullptr;
    switch (record[0]) {
      case 'P':
        text = &registry.PictureDir;
        break;
      case 'L':
        text = &registry.LText;
        break;
      case 'M':
        text = &registry.MText;
        break;
      case 'Q':
        text = &registry.QText;
        break;
      default:
        return true;
    }
    *text = TrimRight(FieldOf(record, registry_field::kDirectoryText));
    return true;
  });
}

void LoadBoardList(const DosDrive& drive, Registry& registry) {
  ClearList(registry, kBoardListLimit, kBoardLineBytes);
  ForEachRecord(drive, registry.kept, [&](RecordView record, int record_no) {
    const char kind = record[0];
    if ((kind == 'E' || kind == 'T') && registry.ListCount < kBoardListLimit && Listed(record)) {
      AddEntry(registry, BoardLine(record), record_no, kind);
    }
    return true;
  });
}

// The record count of the file, or 0 when the number is not one of its records.
int RecordInFile(const DosDrive& drive, int record_no) {
  DosFile file = OpenRegistry(drive);
  const int count = RegistryRecordCount(file.Length());
  file.Close();
  return record_no >= 1 && record_no <= count ? count : 0;
}

// The new record is number count + 1. When the file ends short of that place, the
// gap is filled with blanks, which is what a partial last record already read as.
void AddValidPlayer(const DosDrive& drive, std::string_view name) {
  const FileLock lock = LockRegistry(drive);
  DosFile file = OpenRegistry(drive);
  const std::uint64_t length = file.Length();
  file.Close();
  const std::uint64_t offset = NewRecordOffset(length);
  const std::uint64_t start = std::min(length, offset);
  WriteRecord(drive, start,
              Record(static_cast<std::size_t>(offset - start), ' ') + PlayerRecord('N', name));
}

// Record numbers come from the loaded list; one outside the file writes nothing,
// so that a stale number can never grow the file or land on offset zero.
void RenameValidPlayer(const DosDrive& drive, int record_no, std::string_view name) {
  const FileLock lock = LockRegistry(drive);
  if (RecordInFile(drive, record_no) == 0)
    return;
  WriteRecord(drive, RecordOffset(record_no), PlayerRecord('N', name));
}

void DeleteValidPlayer(const DosDrive& drive, int record_no) {
  const FileLock lock = LockRegistry(drive);
  if (RecordInFile(drive, record_no) == 0)
    return;
  DosFile file = OpenRegistry(drive);
  const Record old = ReadRecord(file, record_no);
  file.Close();
  WriteRecord(drive, RecordOffset(record_no),
              PlayerRecord('Y', FieldOf(old, registry_field::kListedName)));
}

}  // namespace truv
