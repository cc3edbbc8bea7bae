#include "platform/web/web_keyboard.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

#include "platform/web/page_link.h"
#include "platform/web/page_requests.h"
#include "platform/web/web_drive.h"
#include "platform/web/web_keys.h"

namespace truv {

namespace {

EM_JS(void, truv_toggle_full_screen, (), { Module.truvScreen.toggleFullScreen(); });

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* keyboard) {
  const bool taken = static_cast<WebKeyboard*>(keyboard)->Press(
      event->key, event->ctrlKey || event->metaKey, event->altKey);
  return taken ? EM_TRUE : EM_FALSE;
}

}  // namespace

WebKeyboard::WebKeyboard(WebScreen& screen, const DosDrive& drive)
    : screen_(screen), drive_(drive) {
  // Keys typed into the page's forms stay there: the game hears the canvas alone.
  emscripten_set_keydown_callback("#screen", this, EM_TRUE, &OnKeyDown);
}

void WebKeyboard::StartRun() {
  keys_.clear();
  empty_polls_ = 0;
  in_run_ = true;
  close_ = CloseRequest();
}

bool WebKeyboard::Press(const std::string& browser_key, bool command_held, bool alt_held) {
  if (!in_run_)
    return false;
  if (alt_held && browser_key == "Enter") {
    truv_toggle_full_screen();
    return true;
  }
  std::string key = DosKeyForBrowserKey(browser_key, command_held);
  if (key.empty())
    return false;
  if (keys_.size() < kMaxWaitingKeys && !close_.requested())
    keys_.push_back(std::move(key));
  page_link::WakeUp();
  return true;
}

std::string WebKeyboard::Poll() {
  if (!keys_.empty())
    return Take();
  // The first empty poll may only be the emptying of the buffer before a question.
  if (++empty_polls_ < 2)
    return {};
  // A run that is closing shows nothing more: the game only runs to its end.
  if (!close_.requested())
    WaitForKeyOrClose();
  if (keys_.empty()) {
    empty_polls_ = 0;
    return close_.EscForWait();
  }
  return Take();
}

void WebKeyboard::WaitForKeyOrClose() {
  screen_.PresentIfStale();
  WaitForStoredFolder();
  while (keys_.empty() && !close_.requested()) {
    ServeWaitingRequests();
    if (keys_.empty() && !close_.requested())
      page_link::WaitForPage();
  }
}

void WebKeyboard::Pause(int milliseconds) {
  emscripten_sleep(static_cast<unsigned>(milliseconds));
  ServeWaitingRequests();
}

// Stops at a request for another run, which stays queued until this run ends.
void WebKeyboard::ServeWaitingRequests() {
  while (!close_.requested() && page_link::RequestWaiting()) {
    if (IsRunRequest(page_link::PeekRequest())) {
      // Keys typed before the request are dropped with the run.
      close_.Request();
      keys_.clear();
    } else {
      ServeRequest(drive_, page_link::TakeRequest());
    }
  }
}

std::string WebKeyboard::Take() {
  empty_polls_ = 0;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace truv
