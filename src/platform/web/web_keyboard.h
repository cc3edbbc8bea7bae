#pragma once

#include <string>

#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/waiting_keys.h"
#include "platform/web/web_screen.h"

namespace truv {

// The browser's keys, as DOS keys. While the game waits for a key it also
// serves the page's requests. A request for another run is Esc at this wait
// and every one after it, as closing the window is, so that the run ends
// where Esc ends it and writes what Esc writes; the request waits for its end.
class WebKeyboard final : public Keyboard {
 public:
  WebKeyboard(WebScreen& screen, const DosDrive& drive);
  WebKeyboard(const WebKeyboard&) = delete;
  WebKeyboard& operator=(const WebKeyboard&) = delete;

  std::string Poll() override;
  // Keys count only during a run; each run starts with none waiting.
  void StartRun();
  void EndRun() { in_run_ = false; }
  // Waits without a key, as between the computer's keys, and serves the
  // page's requests that came meanwhile.
  void Pause(int milliseconds);
  // A key pressed in the browser: true when the game took it.
  bool Press(const std::string& browser_key, bool command_held, bool alt_held);
  // The page has asked for another run: this one only runs to its end.
  bool closing() const { return keys_.closing(); }

 private:
  static constexpr std::size_t kMaxWaitingKeys = 32;
  void WaitForKeyOrClose();
  void ServeWaitingRequests();

  WebScreen& screen_;
  const DosDrive& drive_;
  WaitingKeys keys_{kMaxWaitingKeys};
  bool in_run_ = false;
};

}  // namespace truv
