// The least any headless game on these files can take: linked as truv-headless
// is, it makes the calls the game's drive makes on each file (the look at the
// file and at its undo copy, open, fstat, one read, close) and then writes the
// two display pages whole, as the first screen and the first saved screen do.
// No game, no picture decoded, nothing drawn.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kPageBytes = 640 * 350;
constexpr std::size_t kMemoryPage = 4096;

std::array<char, 65536> buffer;

bool ReadAsTheDriveDoes(const char* path) {
  struct stat status {};
  if (stat(path, &status) != 0)
    return false;
  const std::string name(path);
  const std::size_t slash = name.rfind('/') + 1;
  const std::string undo = name.substr(0, slash) + "." + name.substr(slash) + ".truv-undo";
  lstat(undo.c_str(), &status);
  const int file = open(path, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (file < 0)
    return false;
  fstat(file, &status);
  const ssize_t got = pread(file, buffer.data(), buffer.size(), 0);
  close(file);
  return got >= 0;
}

// Mapped at once and written whole, as the game's display pages are.
void WriteDisplayPages() {
  constexpr std::size_t whole = 2 * ((kPageBytes + kMemoryPage - 1) / kMemoryPage * kMemoryPage);
  auto* pages = static_cast<unsigned char*>(std::aligned_alloc(kMemoryPage, whole));
  if (!pages)
    std::exit(1);
  madvise(pages, whole, MADV_POPULATE_WRITE);
  std::memset(pages, 1, kPageBytes);
  std::memcpy(pages + whole / 2, pages, kPageBytes);
  // Kept from being optimised away.
  if (pages[whole / 2 + kPageBytes - 1] != 1)
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (!ReadAsTheDriveDoes(argv[i])) {
      std::perror(argv[i]);
      return 1;
    }
  }
  WriteDisplayPages();
  return 0;
}
