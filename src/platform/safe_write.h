#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/files.h"

namespace truv {

// Stores bytes at offset in the file, which is never shortened and is created
// when missing. The file stays the same file: a symbolic link is followed to
// the real file, a dangling one is a file error, and owner, group and mode are
// kept. An ordinary file is replaced whole by a flushed temporary file beside
// it (an interruption leaves the old file or the new one, never a mix); a file
// with other hard links, one in a folder that takes no new file, one whose
// owner could not be kept, or a large one is written in place and flushed,
// with the old bytes kept in a flushed copy beside its name until then (see
// undo_copy.h; a folder that takes no new file gets no copy). A
// file that cannot be opened for writing is "access denied", anything but a
// regular file "not a regular file"; a failure ends the run with the file
// error report. A write that took place is never reported as failed: a folder
// that could not be flushed after it is a notice.
void StoreBytesSafely(const DosDrive& drive, std::string_view dos_path, std::uint64_t offset,
                      std::span<const std::uint8_t> bytes);

// Ends the run with the file error that a later StoreBytesSafely would meet on
// opening the file, so that a player learns it before making a move. Creates
// and changes nothing.
void CheckWritable(const DosDrive& drive, std::string_view dos_path);

}  // namespace truv
