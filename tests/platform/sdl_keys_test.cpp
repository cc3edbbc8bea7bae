/*
 * Checks the translation of SDL key presses into the strings a DOS program reads: one control
 * character, or a NUL and a scan code. The answer is empty for a key that has no such string here.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/sdl_keyboard.h"

namespace truv {
namespace {

SDL_Keysym Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.sym = sym;
  // Only keypad 8 gets a real scancode; the other keys must be recognised by sym alone.
  key.scancode = sym == SDLK_KP_8 ? SDL_SCANCODE_KP_8 : SDL_SCANCODE_UNKNOWN;
  key.mod = mod;
  return key;
}

std::string Ext(int scan_code) {
  return std::string{'\0', static_cast<char>(scan_code)};
}

TEST(SdlKeys, KeysThatTypeNoTextBecomeDosKeys) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    std::string dos;
  };
  // Keypad 8 is Up without Num Lock, but gives nothing with it, as the letter a does, because both
  // then type text.
  const Case cases[] = {
      {SDLK_RETURN, KMOD_NONE, "\r"},      {SDLK_KP_ENTER, KMOD_NONE, "\r"},
      {SDLK_ESCAPE, KMOD_NONE, "\x1b"},    {SDLK_BACKSPACE, KMOD_NONE, "\b"},
      {SDLK_TAB, KMOD_NONE, "\t"},         {SDLK_UP, KMOD_NONE, Ext(72)},
      {SDLK_DOWN, KMOD_NONE, Ext(80)},     {SDLK_LEFT, KMOD_NONE, Ext(75)},
      {SDLK_RIGHT, KMOD_NONE, Ext(77)},    {SDLK_HOME, KMOD_NONE, Ext(71)},
      {SDLK_END, KMOD_NONE, Ext(79)},      {SDLK_PAGEUP, KMOD_NONE, Ext(73)},
      {SDLK_PAGEDOWN, KMOD_NONE, Ext(81)}, {SDLK_INSERT, KMOD_NONE, Ext(82)},
      {SDLK_DELETE, KMOD_NONE, Ext(83)},   {SDLK_F1, KMOD_NONE, Ext(59)},
      {SDLK_F10, KMOD_NONE, Ext(68)},      {SDLK_KP_8, KMOD_NONE, Ext(72)},
      {SDLK_KP_8, KMOD_NUM, ""},           {SDLK_a, KMOD_NONE, ""},
      {SDLK_F11, KMOD_NONE, ""},           {SDLK_LSHIFT, KMOD_NONE, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosKeyFor(Key(c.sym, c.mod)), c.dos) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
  }
}

}  // namespace
}  // namespace truv
