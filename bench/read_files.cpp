// The yardstick of the headless start-up goal: a program that only reads the
// files it is given, each whole, one after the other, as the game opens them.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>

int main(int argc, char** argv) {
  std::array<char, 65536> buffer{};
  long total = 0;
  for (int i = 1; i < argc; ++i) {
    const int file = open(argv[i], O_RDONLY);
    if (file < 0) {
      std::perror(argv[i]);
      return 1;
    }
    for (ssize_t got; (got = read(file, buffer.data(), buffer.size())) > 0;)
      total += got;
    close(file);
  }
  return total > 0 ? 0 : 1;
}
