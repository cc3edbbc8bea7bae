#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/changed_tiles.h"

namespace truv {

namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 960;
constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 240;
constexpr int kFrameAllowance = 64;  // title bar and desktop panels
constexpr Uint32 kSettleMs = 30;
// Past this many changed rectangles, one around them all is sent instead.
constexpr std::size_t kMostRectsPerPresent = 32;

// 1280 x 960, or the largest 4:3 window that fits the desktop.
SDL_Point DefaultSize() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
    return {kDefaultWidth, kDefaultHeight};
  const int room_height = usable.h - kFrameAllowance;
  if (usable.w >= kDefaultWidth && room_height >= kDefaultHeight) {
    return {kDefaultWidth, kDefaultHeight};
  }
  const int height = std::max(std::min(room_height, usable.w * 3 / 4), kMinimumHeight);
  return {height * 4 / 3, height};
}

// 32-bit 0x00RRGGBB with no alpha: the scaler can write straight into it.
bool TakesPackedRgb(const SDL_PixelFormat& format) {
  return format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 && format.Gmask == 0x00FF00 &&
         format.Bmask == 0x0000FF && format.Amask == 0;
}

}  // namespace

SdlWindow::SdlWindow(const Display& display) : display_(display) {
  const SDL_Point size = DefaultSize();
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             SDL_WINDOW_RESIZABLE);
  if (!window_)
    throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
}

void SdlWindow::ShowError(const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kTitle, text.c_str(), window_);
}

SdlWindow::~SdlWindow() {
  // SDL wakes its own event wait by sending the window a message over a second
  // connection: give such a message time to land before the window goes, or the
  // X server reports a stale window and Xlib ends the program. No events are
  // pumped here: as the window manager takes its frame away, SDL answers the
  // window's move by asking the frame for its position, and the same end follows.
  SDL_Delay(kSettleMs);
  SDL_DestroyWindow(window_);
}

void SdlWindow::PresentIfStale() {
  if (stale_ || display_.generation() != presented_generation_)
    Present();
}

void SdlWindow::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  stale_ = true;
}

void SdlWindow::HandleEvent(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT)
    return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      stale_ = true;
      break;
    default:
      break;
  }
}

void SdlWindow::Present() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface)
    return;  // stays stale: tried again at the next wait
  const PixelRect area = PictureArea(surface->w, surface->h);
  if (area.width != scaler_.width() || area.height != scaler_.height()) {
    scaler_.Resize(area.width, area.height);
    stale_ = true;
  }
  const Display::Page& page = display_.page(0);
  // A key mostly changes a few cells: scale and send only those.
  const std::vector<PixelRect> changed =
      stale_ ? std::vector<PixelRect>{{0, 0, Display::kWidth, Display::kHeight}}
             : ChangedTiles(shown_, page, kMostRectsPerPresent);
  if (changed.empty()) {
    presented_generation_ = display_.generation();
    return;
  }
  if (stale_)
    FillBorders(*surface, area);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
    return;
  std::vector<SDL_Rect> sent;
  for (const PixelRect& source : changed) {
    const PixelRect drawn = Draw(*surface, area, source);
    sent.push_back({area.x + drawn.x, area.y + drawn.y, drawn.width, drawn.height});
  }
  if (SDL_MUSTLOCK(surface))
    SDL_UnlockSurface(surface);
  if (stale_) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size()));
  }
  trace_.MarkPresent(surface->w, surface->h);
  shown_ = page;
  presented_generation_ = display_.generation();
  stale_ = false;
}

PixelRect SdlWindow::Draw(SDL_Surface& surface, const PixelRect& area, const PixelRect& source) {
  const Display::Page& page = display_.page(0);
  const int bytes_per_pixel = surface.format->BytesPerPixel;
  auto* corner =
      static_cast<Uint8*>(surface.pixels) + area.y * surface.pitch + area.x * bytes_per_pixel;
  if (TakesPackedRgb(*surface.format)) {
    return scaler_.Render(page, reinterpret_cast<std::uint32_t*>(corner), surface.pitch / 4,
                          source);
  }
  staging_.resize(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
  const PixelRect drawn = scaler_.Render(page, staging_.data(), area.width, source);
  SDL_ConvertPixels(drawn.width, drawn.height, SDL_PIXELFORMAT_RGB888,
                    staging_.data() + drawn.y * area.width + drawn.x, area.width * 4,
                    surface.format->format,
                    corner + drawn.y * surface.pitch + drawn.x * bytes_per_pixel, surface.pitch);
  return drawn;
}

void SdlWindow::FillBorders(SDL_Surface& surface, const PixelRect& area) {
  const int right = area.x + area.width;
  const int bottom = area.y + area.height;
  const std::array<SDL_Rect, 4> borders = {{{0, 0, surface.w, area.y},
                                            {0, bottom, surface.w, surface.h - bottom},
                                            {0, area.y, area.x, area.height},
                                            {right, area.y, surface.w - right, area.height}}};
  const Uint32 black = SDL_MapRGB(surface.format, 0, 0, 0);
  for (const SDL_Rect& border : borders) {
    if (border.w > 0 && border.h > 0)
      SDL_FillRect(&surface, &border, black);
  }
}

}  // namespace truv
