/*
 * Lets the tools read files on a DosDrive, store bytes there, and test or print raw records. Both
 * readers ask Exists first, so an absent file becomes an empty optional before anything is opened,
 * and both then collect the bytes through ReadInto. Contents travel as strings that may hold zero
 * bytes, so lengths are always explicit.
 */
#include "tools/common/dos_bytes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

#include "platform/safe_write.h"

namespace truv::tools {

namespace {

// Only a file that is not there is nothing; a disk that cannot tell is a file error.
bool Exists(const DosDrive& drive, std::string_view dos_path) {
  // With an error code to fill, status reports a failure here instead of throwing, so the cases
  // can be told apart below.
  std::error_code error;
  const std::filesystem::file_status status =
      std::filesystem::status(drive.Resolve(dos_path), error);
  if (std::filesystem::exists(status))
    return true;
  // not_a_directory counts as missing too: when a parent in the path is a plain file, nothing can
  // exist beneath it.
  const bool missing = !error || error == std::errc::no_such_file_or_directory ||
                       error == std::errc::not_a_directory;
  if (!missing)
    ThrowFileError(dos_path, error.value());
  return false;
}

// Appends the file's bytes from the end of contents on, up to max_bytes in all.
void ReadInto(const DosFile& file, std::string& contents, std::size_t max_bytes) {
  std::array<std::uint8_t, 4096> chunk{};
  while (contents.size() < max_bytes) {
    // The last request is cut to what is still allowed: a limit of 5000 reads 4096 bytes, then
    // 904.
    const std::size_t wanted = std::min(chunk.size(), max_bytes - contents.size());
    const std::size_t got =
        file.ReadAt(contents.size(), std::span<std::uint8_t>(chunk.data(), wanted));
    contents.append(reinterpret_cast<const char*>(chunk.data()), got);
    // A short read marks the end of the file. A file of exactly 4096 bytes, read without a limit,
    // takes a second read that returns 0.
    if (got < wanted)
      break;
  }
}

}  // namespace

std::optional<std::string> ReadDosFile(const DosDrive& drive, std::string_view dos_path) {
  if (!Exists(drive, dos_path))
    return std::nullopt;
  DosFile file = DosFile::Open(drive, dos_path, FileAccess::kReadExisting);
  std::string contents;
  // npos is the largest size_t, so in effect there is no limit.
  ReadInto(file, contents, std::string::npos);
  file.Close();
  return contents;
}

std::optional<FileStart> ReadDosFileStart(const DosDrive& drive, std::string_view dos_path,
                                          std::size_t max_bytes) {
  if (!Exists(drive, dos_path))
    return std::nullopt;
  DosFile file = DosFile::Open(drive, dos_path, FileAccess::kReadExisting);
  FileStart start;
  // The length of the whole file, which can exceed the size of bytes; comparing the two shows
  // whether the start was cut.
  start.length = file.Length();
  ReadInto(file, start.bytes, max_bytes);
  file.Close();
  return start;
}

std::string RecordPrefix(std::string_view contents, std::size_t length) {
  std::string record(contents.substr(0, length));
  // substr has already cut longer contents, so this can only pad: "AB" with length 4 becomes 'A',
  // 'B', 0, 0.
  record.resize(length, '\0');
  return record;
}

void StoreSafely(const DosDrive& drive, std::string_view dos_path, std::uint64_t offset,
                 std::string_view bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  StoreBytesSafely(drive, dos_path, offset, std::span<const std::uint8_t>(data, bytes.size()));
}

bool IsEmptyRecord(std::string_view record) {
  // If nothing remains once the trailing fill is gone, the record held nothing else; one of length
  // 0 also counts as empty.
  return WithoutTrailingFill(record).empty();
}

std::string Printable(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (const char c : bytes) {
    // Where char is signed, bytes above 127 are negative and would give a wrong index into kHex.
    // As unsigned, 0xE9 splits into 14 and 9 and prints as \xe9.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127) {
      text += c;
    } else {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 15];
    }
  }
  return text;
}

std::string Quoted(std::string_view bytes) {
  return "\"" + Printable(bytes) + "\"";
}

}  // namespace truv::tools
