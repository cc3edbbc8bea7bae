#include "platform/sdl/sdl_session.h"

#include <SDL.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace truv {

SdlSession::SdlSession() {
  // The picture is scaled by our own code onto the window surface: no GL, no
  // accelerated renderer, and none of the joystick or haptic probing at start-up.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL's own handlers would turn Ctrl+C and SIGTERM into a quit event that a
  // wait for a key never wakes up for. Ctrl+C keeps its default action; SIGTERM
  // is taken by SdlTerminateWatch.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
  }
  // Wayland has no framebuffer of its own: there SDL must keep its window
  // surface in a texture, or the window stays black.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::string_view(driver) == "wayland") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
  }
}

SdlSession::~SdlSession() {
  SDL_Quit();
}

}  // namespace truv
