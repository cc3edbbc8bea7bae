// The yardstick of the page's start-up: the same toolchain, flags and runtime,
// one black 640 x 350 frame put on a canvas, then a wait that costs nothing.
#include <emscripten.h>

#include <cstdint>
#include <vector>

// clang-format off
EM_JS(void, bare_show, (const void* rgba), {
  const canvas = document.getElementById("screen");
  canvas.getContext("2d").putImageData(
      new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 350 * 4), 640, 350), 0, 0);
  window.firstFrameAt = performance.now();
});

EM_ASYNC_JS(void, bare_wait_forever, (), { await new Promise(() => {}); });
// clang-format on

int main() {
  const std::vector<std::uint32_t> frame(640 * 350, 0xFF000000u);
  bare_show(frame.data());
  bare_wait_forever();
}
