#include "platform/sdl/sdl_session.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace truv {

SdlSession::SdlSession() {
  // The picture is scaled by our own code onto the window surface: no GL, no
  // accelerated renderer, and none of the joystick or haptic probing at start-up.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
  }
}

SdlSession::~SdlSession() {
  SDL_Quit();
}

}  // namespace truv
