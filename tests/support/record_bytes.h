#pragma once

#include <string>
#include <string_view>

#include "mail/exchange.h"
#include "registry/registry_record.h"
#include "ui/text.h"

namespace truv::test {

// Records of the game's files, built byte by byte from the layouts.

// A registry record: the type letter, then the data, blank-padded.
inline std::string RegistryRecord(std::string_view data) {
  return PadRight(data, kRegistryRecordBytes);
}

// An incoming record: Status, SenderName and GameText at their places, the rest blank.
inline std::string InRecordBytes(std::string_view status, std::string_view sender,
                                 std::string_view text) {
  std::string record(kInRecordSize, ' ');
  PutField(record, exchange_field::kStatus, status);
  PutField(record, exchange_field::kSenderName, sender);
  PutField(record, exchange_field::kInGameText, text);
  return record;
}

// An outgoing record as the game must write it.
inline std::string OutRecordBytes(std::string_view text, std::string_view next, char flag) {
  return PadRight(text, kGameTextLength) + PadRight(next, kNameWidth) + flag;
}

// The outgoing record of a run that takes no turn: blank but for the mode flag "C".
inline std::string CancelRecordBytes() {
  return std::string(kOutRecordSize - 1, ' ') + "C";
}

}  // namespace truv::test
