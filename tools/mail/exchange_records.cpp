/*
 * Reads the game's incoming and outgoing exchange files from a DOS drive and takes apart or builds
 * their fixed-size records. Each loaded file keeps its real length beside the record cut from its
 * start. The field readers return views into the caller's record, which must outlive them.
 */
#include "tools/mail/exchange_records.h"

#include <algorithm>

#include "mail/exchange.h"
#include "mail/mail_state.h"
#include "mail/send_turn.h"
#include "registry/registry.h"
#include "tools/common/dos_bytes.h"
#include "ui/edit_field.h"
#include "ui/text.h"

namespace truv::tools {

namespace {

// Gives no value when the start of the file cannot be read; otherwise only as much as one record
// needs is asked for.
std::optional<ExchangeFile> LoadRecord(const DosDrive& drive, std::string_view dos_path,
                                       std::size_t record_bytes) {
  const std::optional<FileStart> start = ReadDosFileStart(drive, dos_path, record_bytes);
  if (!start)
    return std::nullopt;
  return ExchangeFile{start->length, RecordPrefix(start->bytes, record_bytes)};
}

}  // namespace

std::optional<ExchangeFile> LoadIncoming(ToolRun& tool) {
  std::optional<ExchangeFile> file = LoadIncoming(tool.drive());
  auto& in_record = tool.run().mail.InRecord;
  // Cleared before the copy, so a failed load leaves zeros rather than the record of an earlier
  // one.
  in_record.fill(0);
  if (file)
    std::copy(file->record.begin(), file->record.end(), in_record.begin());
  return file;
}

std::optional<ExchangeFile> LoadIncoming(const DosDrive& drive) {
  return LoadRecord(drive, kInPath, kInRecordSize);
}

std::optional<ExchangeFile> LoadOutgoing(const DosDrive& drive) {
  return LoadRecord(drive, kOutPath, kOutRecordSize);
}

std::string_view OutGameText(std::string_view out_record) {
  return FieldOf(out_record, exchange_field::kOutGameText);
}

std::string_view OutNextPlayerName(std::string_view out_record) {
  return FieldOf(out_record, exchange_field::kNextPlayerName);
}

char OutModeFlag(std::string_view out_record) {
  const std::string_view flag = FieldOf(out_record, exchange_field::kModeFlag);
  // A zero byte matches no mode letter, so an empty field is treated like an unknown letter.
  return flag.empty() ? '\0' : flag[0];
}

std::string MakeInRecord(std::string_view status, std::string_view sender_name,
                         std::string_view game_text) {
  // Starting from blanks keeps the record at full size and leaves spaces wherever no field is
  // written.
  std::string record(kInRecordSize, ' ');
  PutField(record, exchange_field::kStatus, status);
  PutField(record, exchange_field::kSenderName, sender_name);
  PutField(record, exchange_field::kInGameText, game_text);
  return record;
}

std::string ModeFlagMeaning(char flag, std::string_view next_player) {
  // The name field is padded, so the padding is trimmed before quoting.
  const std::string next = Quoted(TrimRight(next_player));
  switch (flag) {
    case 'P':
      return "the game goes on: " + next + " moves next";
    case 'R':
      return "this turn ended the game: the players see the results";
    case 'C':
      return "a cancel: the run ended without a turn, there is no game to carry";
    default:
      return "not a letter the game writes (P, R or C): nothing to carry";
  }
}

}  // namespace truv::tools
