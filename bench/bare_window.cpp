// The yardstick of the start-up and memory goals: a bare SDL2 window of the
// game's size on the software renderer that presents one frame and waits.
// With TRUV_TRACE set it writes the time of that present as truv does.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

void TracePresent() {
  const char* path = std::getenv("TRUV_TRACE");
  if (!path || !*path)
    return;
  std::FILE* file = std::fopen(path, "w");
  if (!file)
    return;
  const auto since_boot = std::chrono::steady_clock::now().time_since_epoch();
  std::fprintf(file, "%lld present\n",
               static_cast<long long>(
                   std::chrono::duration_cast<std::chrono::nanoseconds>(since_boot).count()));
  std::fclose(file);
}

}  // namespace

int main() {
  // The same lean start as the game's: no GL behind the software renderer.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bench_bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare SDL2 window", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, 1280, 960, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bench_bare_window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0xAA, 0xFF);
  SDL_RenderClear(renderer);
  const SDL_Rect box{160, 120, 960, 720};
  SDL_SetRenderDrawColor(renderer, 0xFF, 0xFF, 0x55, 0xFF);
  SDL_RenderFillRect(renderer, &box);
  SDL_RenderPresent(renderer);
  TracePresent();
  SDL_Event event;
  while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
      SDL_RenderPresent(renderer);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
