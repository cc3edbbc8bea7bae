/*
 * Changes the registry file one record at a time. The writers share one course: check the values,
 * take the lock, read the whole registry, build a record in memory, then either append it or store
 * it over an old one. The lock object lives until the function returns, so the record number found
 * by the read still holds at the write. Settings are edited within their existing record, while
 * players, pictures and boards are added as new records, and a deleted player keeps its place.
 */
#include "tools/reg/reg_commands.h"

#include "mail/exchange.h"
#include "mail/send_turn.h"
#include "platform/file_lock.h"
#include "registry/registry.h"
#include "registry/registry_record.h"
#include "tools/common/dos_bytes.h"
#include "tools/common/field_checks.h"
#include "tools/common/tool_cli.h"
#include "tools/reg/registry_records.h"
#include "ui/edit_field.h"
#include "ui/text.h"

namespace truv::tools {

namespace {

// Every command that writes holds this from its read to its write, so that
// concurrent writers, the game's player list among them, keep all records.
FileLock LockRegistry(const DosDrive& drive) {
  return FileLock::Exclusive(drive, kRegistryPath);
}

// A missing file reads as an empty registry, so the first write in a fresh directory goes through
// the append path.
RegistryBytes LoadRegistry(const DosDrive& drive) {
  return RegistryBytes(ReadDosFile(drive, kRegistryPath).value_or(""));
}

// Adds the record as the game does, as number record count + 1; a gap before its
// place is filled with blanks, which is what a partial last record already reads as.
int AppendRecord(const DosDrive& drive, const RegistryBytes& registry, const std::string& record) {
  const std::uint64_t offset = NewRecordOffset(registry.length());
  // Taking the smaller value keeps the subtraction below from wrapping round. Were the file 250
  // bytes long and the new place at 256, six blanks would go in from byte 250; a file reaching
  // past the place gets no blanks.
  const std::uint64_t start = std::min<std::uint64_t>(registry.length(), offset);
  const std::string gap(static_cast<std::size_t>(offset - start), ' ');
  // Gap and record go out in one store, so the blanks are not left behind without their record.
  StoreSafely(drive, kRegistryPath, start, gap + record);
  // The offset counts whole records before this one, and numbers start at 1: an offset of three
  // records makes this record 4.
  return static_cast<int>(offset / kRegistryRecordBytes) + 1;
}

int ReplaceRecord(const DosDrive& drive, int record_no, const std::string& record) {
  StoreSafely(drive, kRegistryPath, RecordOffset(record_no), record);
  return record_no;
}

// Writes the field into the counting record of the type, or into a new one.
int StoreSetting(const DosDrive& drive, char type, int counting_no, Field field,
                 std::string_view value) {
  const RegistryBytes registry = LoadRegistry(drive);
  // Number 0 means that the registry has no record of this type yet.
  if (counting_no == 0) {
    std::string record = NewRecord(type);
    PutField(record, field, value);
    return AppendRecord(drive, registry, record);
  }
  // Starting from the stored bytes keeps whatever the record holds outside this one field.
  std::string record = registry.Record(counting_no);
  PutField(record, field, value);
  return ReplaceRecord(drive, counting_no, record);
}

void CheckNotListed(const RegistryBytes& registry, char type, std::string_view name,
                    std::string_view what) {
  for (int n = 1; n <= registry.count(); ++n) {
    const std::string record = registry.Record(n);
    // Only records with status N block a name, so a deleted player can be added again. Trailing
    // blanks are ignored, but capitals and small letters differ.
    if (record[0] == type && FieldOf(record, registry_field::kStatus) == "N" &&
        TrimRight(FieldOf(record, registry_field::kListedName)) == TrimRight(name)) {
      Refuse(Quoted(TrimRight(name)) + " has " + std::string(what) + " already (record " +
             std::to_string(n) + ")");
    }
  }
}

}  // namespace

std::vector<std::string> RegistryListing(const DosDrive& drive) {
  const std::optional<std::string> contents = ReadDosFile(drive, kRegistryPath);
  if (!contents)
    return {std::string(kRegistryPath) + " does not exist yet: the game reads it as empty"};
  const RegistryBytes registry(*contents);
  if (registry.length() == 0)
    return {std::string(kRegistryPath) + " holds no records"};
  return DescribeRegistry(registry);
}

void ListRegistry(const DosDrive& drive, std::ostream& out) {
  for (const std::string& line : RegistryListing(drive))
    out << line << "\n";
}

int SetLocalPlayer(const DosDrive& drive, std::string_view name) {
  CheckEditorName("player name", name, kNameWidth);
  const FileLock lock = LockRegistry(drive);
  // The lookup must come after the lock: a number found earlier could be out of date by the time
  // StoreSetting reads the registry again.
  return StoreSetting(drive, 'A', LoadRegistry(drive).FirstOfType('A'), registry_field::kText,
                      name);
}

int SetSoundOption(const DosDrive& drive, std::string_view text) {
  CheckPlainText("sound option", text, registry_field::kText.length, true);
  const FileLock lock = LockRegistry(drive);
  return StoreSetting(drive, 'O', LoadRegistry(drive).FirstOfType('O'), registry_field::kText,
                      text);
}

int SetPictureDir(const DosDrive& drive, std::string_view dir) {
  CheckPlainText("picture folder", dir, registry_field::kDirectoryText.length, true);
  const FileLock lock = LockRegistry(drive);
  // With P records 2 and 5, number 5 is rewritten; changing number 2 would not alter the folder
  // the game reads.
  return StoreSetting(drive, 'P', LoadRegistry(drive).LastOfType('P'),
                      registry_field::kDirectoryText, dir);
}

int AddPlayer(const DosDrive& drive, std::string_view name) {
  CheckEditorName("player name", name, kNameWidth);
  const FileLock lock = LockRegistry(drive);
  const RegistryBytes registry = LoadRegistry(drive);
  // The check shares the lock with the append, otherwise two runs could both find the name free
  // and list it twice.
  CheckNotListed(registry, 'R', name, "a listed player record");
  std::string record = NewRecord('R');
  PutField(record, registry_field::kStatus, "N");
  PutField(record, registry_field::kListedName, name);
  return AppendRecord(drive, registry, record);
}

int DeletePlayer(const DosDrive& drive, int record_no) {
  const FileLock lock = LockRegistry(drive);
  const RegistryBytes registry = LoadRegistry(drive);
  // The range comes first because the lines below read the record by this number and look at its
  // first byte.
  if (record_no < 1 || record_no > registry.count()) {
    Refuse("there is no record " + std::to_string(record_no) + " (the registry has " +
           std::to_string(registry.count()) + ")");
  }
  const std::string old = registry.Record(record_no);
  if (old[0] != 'R') {
    Refuse("record " + std::to_string(record_no) + " is not a player record (its type is " +
           Quoted(old.substr(0, 1)) + ")");
  }
  if (FieldOf(old, registry_field::kStatus) == "Y")
    Refuse("record " + std::to_string(record_no) + " is a deleted player already");
  // The record is rebuilt from a new one, so just the type, the status and the name carry over.
  // Storing it in the old place keeps the numbers of the later records unchanged.
  std::string record = NewRecord('R');
  PutField(record, registry_field::kStatus, "Y");
  PutField(record, registry_field::kListedName, FieldOf(old, registry_field::kListedName));
  return ReplaceRecord(drive, record_no, record);
}

int AddPicture(const DosDrive& drive, std::string_view name, std::string_view base) {
  CheckEditorName("player name", name, kNameWidth);
  CheckBaseName("picture name", base);
  const FileLock lock = LockRegistry(drive);
  const RegistryBytes registry = LoadRegistry(drive);
  CheckNotListed(registry, 'C', name, "a picture");
  std::string record = NewRecord('C');
  PutField(record, registry_field::kStatus, "N");
  PutField(record, registry_field::kListedName, name);
  PutField(record, registry_field::kPictureBase, base);
  return AppendRecord(drive, registry, record);
}

int AddBoard(const DosDrive& drive, const BoardFields& board) {
  // The kind becomes the record's type as it stands, so any other letter would create a record of
  // some different type.
  if (board.kind != 'E' && board.kind != 'T')
    Refuse("a board's kind is E or T, not " + Quoted(std::string_view(&board.kind, 1)));
  // The limits come from the fields themselves, so a longer value is refused here before it
  // reaches PutField.
  CheckPlainText("board name", board.name, registry_field::kBoardName.length, false);
  CheckPlainText("packet format", board.format, registry_field::kBoardFormat.length, true);
  CheckPlainText("board code", board.code, registry_field::kBoardCode.length, true);
  CheckPlainText("packer", board.packer, registry_field::kBoardPacker.length, true);
  CheckPlainText("unpacker", board.unpacker, registry_field::kBoardUnpacker.length, true);
  CheckPlainText("description", board.description, registry_field::kBoardDescription.length, true);
  const FileLock lock = LockRegistry(drive);
  const RegistryBytes registry = LoadRegistry(drive);
  std::string record = NewRecord(board.kind);
  PutField(record, registry_field::kStatus, "N");
  PutField(record, registry_field::kBoardName, board.name);
  PutField(record, registry_field::kBoardFormat, board.format);
  PutField(record, registry_field::kBoardCode, board.code);
  PutField(record, registry_field::kBoardPacker, board.packer);
  PutField(record, registry_field::kBoardUnpacker, board.unpacker);
  PutField(record, registry_field::kBoardDescription, board.description);
  return AppendRecord(drive, registry, record);
}

std::string DescribeRecordOnDrive(const DosDrive& drive, int record_no) {
  // Reads the drive afresh, so the line shows what was stored. Line n - 1 stands for record n; a
  // number out of range gives an empty string.
  const std::vector<std::string> lines = DescribeRegistry(LoadRegistry(drive));
  if (record_no < 1 || static_cast<std::size_t>(record_no) > lines.size())
    return {};
  return lines[static_cast<std::size_t>(record_no - 1)];
}

}  // namespace truv::tools
