#include "platform/headless/prefaulted.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace truv {

namespace {

constexpr std::size_t kPageBytes = 4096;

}  // namespace

void* PrefaultedMemory(std::size_t bytes) {
  const std::size_t whole_pages = (bytes + kPageBytes - 1) / kPageBytes * kPageBytes;
  void* memory = std::aligned_alloc(kPageBytes, whole_pages);
  if (!memory)
    throw std::bad_alloc();
  // A kernel without this advice maps the pages one by one as before.
  madvise(memory, whole_pages, MADV_POPULATE_WRITE);
  return memory;
}

}  // namespace truv
