#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/files.h"

namespace truv {

// Stores bytes at offset in the file as one crash-safe replacement: the new
// contents (every old byte beyond the stored ones kept, the file created when
// missing and never shortened) go to a temporary file in the same folder, are
// flushed, and replace the old file by rename; then the folder is flushed. An
// interruption at any point leaves the old file or the new one, never a mix. A
// failure ends the run with the file error report.
void StoreBytesSafely(const DosDrive& drive, std::string_view dos_path, std::uint64_t offset,
                      std::span<const std::uint8_t> bytes);

}  // namespace truv
