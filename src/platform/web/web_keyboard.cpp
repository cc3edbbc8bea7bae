/*
 * Queues the canvas's key events as DOS keys and hands them to the game through Poll. A poll that
 * has to wait shows the current frame, then serves the page's requests and parks by turns until a
 * key is there. A request for another run closes the key buffer and stays queued, and no further
 * request is served until the next run starts.
 */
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
  // EM_TRUE stops the browser's own action for the key, so keys the game does not take keep their
  // use there.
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
  // A new buffer also clears the closing state that a request for this run may have left on the
  // old one.
  keys_ = WaitingKeys(kMaxWaitingKeys);
  in_run_ = true;
}

bool WebKeyboard::Press(const std::string& browser_key, bool command_held, bool alt_held) {
  if (!in_run_)
    return false;
  // Tested before the mapping, which is not told of Alt and would give a plain Enter.
  if (alt_held && browser_key == "Enter") {
    truv_toggle_full_screen();
    return true;
  }
  std::string key = DosKeyForBrowserKey(browser_key, command_held);
  if (key.empty())
    return false;
  keys_.Push(std::move(key));
  page_link::WakeUp();
  return true;
}

std::string WebKeyboard::Poll() {
  return keys_.Poll([this] { WaitForKeyOrClose(); });
}

void WebKeyboard::WaitForKeyOrClose() {
  screen_.PresentIfStale();
  WaitForStoredFolder();
  while (keys_.empty() && !keys_.closing()) {
    ServeWaitingRequests();
    // Looked at again because serving may have closed the buffer, or a key may have come
    // meanwhile; the game would otherwise park with its answer already there.
    if (keys_.empty() && !keys_.closing())
      page_link::WaitForPage();
  }
}

void WebKeyboard::Pause(int milliseconds) {
  emscripten_sleep(static_cast<unsigned>(milliseconds));
  ServeWaitingRequests();
}

// Stops at a request for another run, which stays queued until this run ends.
void WebKeyboard::ServeWaitingRequests() {
  while (!keys_.closing() && page_link::RequestWaiting()) {
    // Only a peek, since main must still find the run request in the queue.
    if (IsRunRequest(page_link::PeekRequest())) {
      keys_.Close();
    } else {
      ServeRequest(drive_, page_link::TakeRequest());
    }
  }
}

}  // namespace truv
