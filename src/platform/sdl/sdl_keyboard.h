#pragma once

#include <string>

#include "platform/keyboard.h"
#include "platform/waiting_keys.h"

union SDL_Event;
struct SDL_Keysym;

namespace truv {

class SdlWindow;
class SdlSpeaker;

// The DOS key for a key press that types no text: Enter, Esc, Backspace, Tab,
// the cursor keys and F1 to F10; empty for any other key.
std::string DosKeyFor(const SDL_Keysym& key);

// Keys from SDL events. While the game waits it shows the latest frame and
// sleeps in SDL_WaitEvent. Closing the window (or SIGTERM, which comes as the
// same quit event) is Esc at this wait and every one after it.
class SdlKeyboard final : public Keyboard {
 public:
  SdlKeyboard(SdlWindow& window, SdlSpeaker& speaker);
  std::string Poll() override;

 private:
  static constexpr std::size_t kMaxWaitingKeys = 16;  // as the PC's keyboard buffer, about

  void DrainEvents();
  void SleepUntilKeyOrClose();
  void Handle(const SDL_Event& event);
  void HandleText(const char* utf8);

  SdlWindow& window_;
  SdlSpeaker& speaker_;
  WaitingKeys keys_{kMaxWaitingKeys};
};

}  // namespace truv
