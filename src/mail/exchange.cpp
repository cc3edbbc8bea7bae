#include "mail/exchange.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "app/run.h"
#include "platform/files.h"
#include "platform/safe_write.h"
#include "ui/text.h"

namespace truv {

namespace {

using namespace exchange_field;

template <std::size_t kSize>
void StoreField(std::array<std::uint8_t, kSize>& record, Field field, std::string_view value) {
  const std::string padded = PadRight(value, field.length);
  std::copy(padded.begin(), padded.end(), record.begin() + static_cast<long>(field.offset));
}

std::string_view FieldText(const std::array<std::uint8_t, kInRecordSize>& record, Field field) {
  return {reinterpret_cast<const char*>(record.data()) + field.offset, field.length};
}

// Reads record 1 of the incoming file; bytes beyond the end of a short file read as 0x00.
void LoadInRecord(Run& run, DosFile& file) {
  run.mail.InRecord.fill(0);
  file.ReadAt(0, run.mail.InRecord);
}

}  // namespace

void ReadInRecord(Run& run) {
  DosFile file = DosFile::Open(run.platform.drive, kInPath, FileAccess::kReadWriteCreate);
  LoadInRecord(run, file);
  file.Close();
}

void WriteInRecord(Run& run, std::string_view packet_name, std::string_view bbs_code) {
  ReadInRecord(run);
  StoreField(run.mail.InRecord, kPacketName, packet_name);
  StoreField(run.mail.InRecord, kBbsCode, bbs_code);
  StoreBytesSafely(run.platform.drive, kInPath, 0, run.mail.InRecord);
}

void WriteOutRecord(Run& run, std::string_view game_text, std::string_view next_player_name,
                    char mode_flag) {
  std::array<std::uint8_t, kOutRecordSize> record{};
  StoreField(record, kOutGameText, game_text);
  StoreField(record, kNextPlayerName, next_player_name);
  StoreField(record, kModeFlag, std::string_view(&mode_flag, 1));
  StoreBytesSafely(run.platform.drive, kOutPath, 0, record);
}

void WriteCancelRecord(Run& run) {
  WriteOutRecord(run, {}, {}, 'C');
}

void CheckOutRecordWritable(Run& run) {
  CheckWritable(run.platform.drive, kOutPath);
}

std::string_view InStatus(const Run& run) {
  return FieldText(run.mail.InRecord, kStatus);
}
std::string_view InSenderName(const Run& run) {
  return FieldText(run.mail.InRecord, kSenderName);
}
std::string_view InGameText(const Run& run) {
  return FieldText(run.mail.InRecord, kInGameText);
}

}  // namespace truv
