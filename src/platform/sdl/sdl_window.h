#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/sdl/crisp_scaler.h"
#include "platform/sdl/sdl_trace.h"

struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace truv {

// The window that shows the Display's page 0 at 4:3, letterboxed and crisp.
class SdlWindow {
 public:
  static constexpr char kTitle[] = "TRUV REVERSI V1.0";

  explicit SdlWindow(const Display& display);  // throws std::runtime_error
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Shows the page when it changed since the last present, or the window needs redrawing.
  void PresentIfStale();
  void ToggleFullScreen();
  // An error in a message box over the window, until the player closes it.
  void ShowError(const std::string& text);
  // Takes note of exposes and resizes; other events are not its business.
  void HandleEvent(const SDL_Event& event);
  SdlTrace& trace() { return trace_; }

 private:
  void Present();
  // Scales the source rectangle of the page into the picture area of the
  // surface; returns the rectangle of the area written.
  PixelRect Draw(SDL_Surface& surface, const PixelRect& area, const PixelRect& source);
  static void FillBorders(SDL_Surface& surface, const PixelRect& area);

  const Display& display_;
  SDL_Window* window_ = nullptr;
  CrispScaler scaler_;
  std::vector<std::uint32_t> staging_;  // for window surfaces that are not 32-bit RGB
  Display::Page shown_{};               // the page as last presented
  std::uint64_t presented_generation_ = 0;
  bool stale_ = true;
  SdlTrace trace_;
};

}  // namespace truv
