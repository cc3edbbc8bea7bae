#pragma once

namespace truv {

class Display;

// The orderly end of a run: the screen cleared, exit code 0 (a RunEnd thrown).
[[noreturn]] void EndRun(Display& display);

}  // namespace truv
