/*
 * Takes the bytes the page holds as an upload and stores them at the path that kInPath resolves
 * to. They go to a neighbouring temporary file first, which is flushed and then renamed over the
 * target, and last the folder is flushed. A failure before the rename therefore leaves the old
 * file as it was, while one in the folder flush is reported with the new file already in place.
 */
#include "platform/web/incoming_file.h"

#include <emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "mail/exchange.h"

namespace truv {

namespace {

EM_JS(int, truv_upload_bytes, (), { return Module.truvPage.upload.length; });

EM_JS(void, truv_copy_upload, (std::uint8_t * bytes),
      { HEAPU8.set(Module.truvPage.upload, bytes); });

// Writes the whole file and flushes it; returns 0 or the errno.
int WriteFlushed(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0)
    return errno;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      // Saved before close, which may change errno.
      const int error = errno;
      ::close(fd);
      return error;
    }
    // write may take fewer bytes than asked, so the next round goes on from there; an empty upload
    // skips the loop and leaves an empty file.
    done += static_cast<std::size_t>(put);
  }
  const int error = ::fsync(fd) != 0 ? errno : 0;
  // close runs even after a failed fsync, but the fsync error is the one returned.
  return ::close(fd) != 0 && error == 0 ? errno : error;
}

// Flushes the folder, so that the rename is stored too.
int FlushFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return errno;
  const int error = ::fsync(fd) != 0 ? errno : 0;
  ::close(fd);
  return error;
}

}  // namespace

void StoreIncomingFile(const DosDrive& drive) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(truv_upload_bytes()));
  truv_copy_upload(bytes.data());
  const std::filesystem::path target = drive.Resolve(kInPath);
  const std::string temporary = target.string() + ".NEW";
  if (const int error = WriteFlushed(temporary, bytes)) {
    ::unlink(temporary.c_str());
    ThrowFileError(kInPath, error);
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    ThrowFileError(kInPath, error);
  }
  if (const int error = FlushFolder(target.parent_path().string()))
    ThrowFileError(kInPath, error);
}

}  // namespace truv
