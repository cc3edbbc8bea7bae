#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mail/exchange.h"
#include "mail/send_turn.h"
#include "platform/files.h"
#include "registry/registry.h"
#include "ui/edit_field.h"

namespace truv::tools {

// The whole contents of a file on the drive, or nothing when it does not exist.
// Reading never creates a file.
std::optional<std::string> ReadDosFile(const DosDrive& drive, std::string_view dos_path);

// The length of a file on the drive and at most its first max_bytes, or nothing
// when it does not exist: a huge file costs no more than a small one.
struct FileStart {
  std::uint64_t length = 0;
  std::string bytes;
};
std::optional<FileStart> ReadDosFileStart(const DosDrive& drive, std::string_view dos_path,
                                          std::size_t max_bytes);

// The first length bytes of the contents; bytes past the end read as 0x00, as the
// game reads a short exchange file.
std::string RecordPrefix(std::string_view contents, std::size_t length);

// Stores bytes at the offset with the game's crash-safe replacement.
void StoreSafely(const DosDrive& drive, std::string_view dos_path, std::uint64_t offset,
                 std::string_view bytes);

// Whether every byte is a blank or 0x00.
bool IsEmptyRecord(std::string_view record);

// The bytes for a terminal: control characters, DEL and bytes above 127 as \xNN.
std::string Printable(std::string_view bytes);
// The bytes in double quotes, printable.
std::string Quoted(std::string_view bytes);

}  // namespace truv::tools
