/*
 * Turns SDL events into DOS key strings and queues them until the game polls. Keys that type no
 * text are translated from the key press, while printable characters come from SDL's text events,
 * so the two paths must not both produce the same key. Poll first takes in the events already
 * pending, then hands the queue a callback that sleeps until a key or a close arrives. Events that
 * are not keys, text or quit go to the window and the speaker, which therefore depend on this loop
 * being run.
 */
#include "platform/sdl/sdl_keyboard.h"

#include <SDL.h>

#include "platform/run_end.h"
#include "platform/sdl/sdl_speaker.h"
#include "platform/sdl/sdl_window.h"

namespace truv {

namespace {

constexpr char kFirstFunctionKeyScan = 59;  // F1; F2 to F10 follow

std::string Extended(char scan_code) {
  // The brace list counts the leading NUL as a character; built from a C string, the result would
  // be empty.
  return std::string{'\0', scan_code};
}

// The keypad's cursor keys, as they are with Num Lock off.
std::string KeypadKey(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_8:
      return Extended(scan::kUp);
    case SDL_SCANCODE_KP_2:
      return Extended(scan::kDown);
    case SDL_SCANCODE_KP_4:
      return Extended(scan::kLeft);
    case SDL_SCANCODE_KP_6:
      return Extended(scan::kRight);
    case SDL_SCANCODE_KP_7:
      return Extended(scan::kHome);
    case SDL_SCANCODE_KP_1:
      return Extended(scan::kEnd);
    case SDL_SCANCODE_KP_9:
      return Extended(scan::kPgUp);
    case SDL_SCANCODE_KP_3:
      return Extended(scan::kPgDn);
    case SDL_SCANCODE_KP_0:
      return Extended(scan::kIns);
    case SDL_SCANCODE_KP_PERIOD:
      return Extended(scan::kDel);
    default:
      return {};
  }
}

bool IsAltEnter(const SDL_Keysym& key) {
  return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0;
}

}  // namespace

std::string DosKeyFor(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "\r";
    case SDLK_ESCAPE:
      return "\x1b";
    case SDLK_BACKSPACE:
      return "\b";
    case SDLK_TAB:
      return "\t";
    case SDLK_UP:
      return Extended(scan::kUp);
    case SDLK_DOWN:
      return Extended(scan::kDown);
    case SDLK_LEFT:
      return Extended(scan::kLeft);
    case SDLK_RIGHT:
      return Extended(scan::kRight);
    case SDLK_HOME:
      return Extended(scan::kHome);
    case SDLK_END:
      return Extended(scan::kEnd);
    case SDLK_PAGEUP:
      return Extended(scan::kPgUp);
    case SDLK_PAGEDOWN:
      return Extended(scan::kPgDn);
    case SDLK_INSERT:
      return Extended(scan::kIns);
    case SDLK_DELETE:
      return Extended(scan::kDel);
    default:
      break;
  }
  // F3 is two past F1, so its scan code is 59 + 2 = 61.
  if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10) {
    return Extended(static_cast<char>(kFirstFunctionKeyScan + (key.sym - SDLK_F1)));
  }
  // With Num Lock on, the keypad's digits arrive as text events, and translating them here as well
  // would enter a cursor key too.
  if ((key.mod & KMOD_NUM) == 0)
    return KeypadKey(key.scancode);
  return {};
}

SdlKeyboard::SdlKeyboard(SdlWindow& window, SdlSpeaker& speaker)
    : window_(window), speaker_(speaker) {
  SDL_StartTextInput();
}

std::string SdlKeyboard::Poll() {
  DrainEvents();
  return keys_.Poll([this] { SleepUntilKeyOrClose(); });
}

void SdlKeyboard::SleepUntilKeyOrClose() {
  window_.PresentIfStale();
  // An event need not bring a key: a mouse movement or a key release wakes the wait, is handled,
  // and the loop sleeps again.
  while (keys_.empty() && !keys_.closing()) {
    window_.trace().Mark("wait");
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) {
      throw RunEnd(1, std::string("truv: waiting for a key: ") + SDL_GetError());
    }
    Handle(event);
    // Takes in the rest of a burst first, so that the window is brought up to date once for all of
    // it.
    DrainEvents();
    window_.PresentIfStale();
  }
}

void SdlKeyboard::DrainEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event))
    Handle(event);
}

void SdlKeyboard::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      keys_.Close();
      break;
    case SDL_KEYDOWN:
      window_.trace().Mark("key");
      if (IsAltEnter(event.key.keysym)) {
        // Holding the keys down sends repeats, which would flip the mode back and forth.
        if (event.key.repeat == 0)
          window_.ToggleFullScreen();
      } else {
        // A letter gives an empty string here; its character follows in SDL_TEXTINPUT.
        keys_.Push(DosKeyFor(event.key.keysym));
      }
      break;
    case SDL_TEXTINPUT:
      HandleText(event.text.text);
      break;
    default:
      window_.HandleEvent(event);
      speaker_.HandleEvent(event);
      break;
  }
}

void SdlKeyboard::HandleText(const char* utf8) {
  // Printable ASCII as typed; anything beyond it has no key on this keyboard.
  for (const char* c = utf8; *c != '\0'; ++c) {
    // Each byte of a multi-byte UTF-8 character falls outside this range, whether char is signed
    // or not, so such a character is dropped whole.
    if (*c >= ' ' && *c <= '~')
      keys_.Push(std::string(1, *c));
  }
}

}  // namespace truv
