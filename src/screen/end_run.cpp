/*
 * Ends the run by exception, after setting the display mode.
 */
#include "screen/end_run.h"

#include "platform/display.h"
#include "platform/run_end.h"

namespace truv {

void EndRun(Display& display) {
  display.SetMode();
  throw RunEnd(0);
}

}  // namespace truv
