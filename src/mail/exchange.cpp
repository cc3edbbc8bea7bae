/*
 * Reads and writes the two fixed-size records exchanged with the mail side. Fields sit at set
 * offsets and are padded to their full length when stored. The incoming record is held in
 * MailState, so ReadInRecord has to run before the In... functions give anything useful; the
 * outgoing record is built afresh for each write.
 */
#include "mail/exchange.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "mail/mail_state.h"
#include "platform/files.h"
#include "platform/safe_write.h"
#include "ui/text.h"

namespace truv {

namespace {

using namespace exchange_field;

// The field must lie inside the record, as nothing here checks it: the mode flag at offset 1525
// with length 1 just fits the 1526 bytes.
template <std::size_t kSize>
void StoreField(std::array<std::uint8_t, kSize>& record, Field field, std::string_view value) {
  const std::string padded = PadRight(value, field.length);
  std::copy(padded.begin(), padded.end(), record.begin() + static_cast<long>(field.offset));
}

// The result is a view into the record, not a copy, so the next ReadInRecord changes the text
// under it.
std::string_view FieldText(const std::array<std::uint8_t, kInRecordSize>& record, Field field) {
  return {reinterpret_cast<const char*>(record.data()) + field.offset, field.length};
}

// Reads record 1 of the incoming file; bytes beyond the end of a short file read as 0x00.
void LoadInRecord(MailState& mail, DosFile& file) {
  mail.InRecord.fill(0);
  file.ReadAt(0, mail.InRecord);
}

}  // namespace

void ReadInRecord(const DosDrive& drive, MailState& mail) {
  DosFile file = DosFile::Open(drive, kInPath, FileAccess::kReadWriteCreate);
  LoadInRecord(mail, file);
  file.Close();
}

void WriteInRecord(const DosDrive& drive, MailState& mail, std::string_view packet_name,
                   std::string_view bbs_code) {
  // The whole record is written back below, so it is loaded first to keep the status, sender and
  // game text, which are not set here.
  ReadInRecord(drive, mail);
  StoreField(mail.InRecord, kPacketName, packet_name);
  StoreField(mail.InRecord, kBbsCode, bbs_code);
  StoreBytesSafely(drive, kInPath, 0, mail.InRecord);
}

void WriteOutRecord(const DosDrive& drive, std::string_view game_text,
                    std::string_view next_player_name, char mode_flag) {
  std::array<std::uint8_t, kOutRecordSize> record{};
  StoreField(record, kOutGameText, game_text);
  StoreField(record, kNextPlayerName, next_player_name);
  // A single char has no terminating zero, so the length is given explicitly.
  StoreField(record, kModeFlag, std::string_view(&mode_flag, 1));
  StoreBytesSafely(drive, kOutPath, 0, record);
}

void WriteCancelRecord(const DosDrive& drive) {
  // The empty views are padded like any other value, leaving 'C' as the only content.
  WriteOutRecord(drive, {}, {}, 'C');
}

void CheckOutRecordWritable(const DosDrive& drive) {
  CheckWritable(drive, kOutPath);
}

std::string_view InStatus(const MailState& mail) {
  return FieldText(mail.InRecord, kStatus);
}
std::string_view InSenderName(const MailState& mail) {
  return FieldText(mail.InRecord, kSenderName);
}
std::string_view InGameText(const MailState& mail) {
  return FieldText(mail.InRecord, kInGameText);
}

}  // namespace truv
