#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace truv {

// Memory of the given size whose pages are mapped all at once, rather than one
// page fault per 4 KiB as each is first written; where the system cannot, they
// come as usual. Never handed back: the end of the process takes it.
void* PrefaultedMemory(std::size_t bytes);

// An object in such memory, for the rest of the process.
template <typename T, typename... Arguments>
T& MakePrefaulted(Arguments&&... arguments) {
  static_assert(alignof(T) <= alignof(std::max_align_t));
  return *new (PrefaultedMemory(sizeof(T))) T(std::forward<Arguments>(arguments)...);
}

}  // namespace truv
