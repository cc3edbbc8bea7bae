/*
 * Hands out Esc twenty times, then throws RunEnd(0) on the next wait.
 */
#include "platform/close_request.h"

#include "platform/keyboard.h"
#include "platform/run_end.h"

namespace truv {

std::string CloseRequest::EscForWait() {
  if (++escs_ > kMostEscs)
    throw RunEnd(0);
  return std::string(1, kEsc);
}

}  // namespace truv
