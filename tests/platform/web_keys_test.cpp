/*
 * Checks how key names from a browser become the strings a DOS program reads: a character, or a
 * NUL and a scan code for keys such as the arrows. An empty string means the game gets no key.
 */
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

namespace truv {
namespace {

std::string Ext(int scan_code) {
  return std::string{'\0', static_cast<char>(scan_code)};
}

TEST(WebKeys, BrowserKeysBecomeTheDosKeysTheGameReads) {
  struct Case {
    std::string_view key;
    std::string dos;
  };
  // The name is matched whole, so F1x is not F1, and a character of two UTF-8 bytes gives nothing.
  const Case cases[] = {
      {"Enter", "\r"},
      {"Escape", "\x1b"},
      {"Backspace", "\b"},
      {"Tab", "\t"},
      {"ArrowUp", Ext(72)},
      {"ArrowDown", Ext(80)},
      {"ArrowLeft", Ext(75)},
      {"ArrowRight", Ext(77)},
      {"Home", Ext(71)},
      {"End", Ext(79)},
      {"PageUp", Ext(73)},
      {"PageDown", Ext(81)},
      {"Insert", Ext(82)},
      {"Delete", Ext(83)},
      {"F1", Ext(59)},
      {"F9", Ext(67)},
      {"F10", Ext(68)},
      {"a", "a"},
      {"Z", "Z"},
      {" ", " "},
      {"~", "~"},
      {"7", "7"},
      {"F11", ""},
      {"F0", ""},
      {"F1x", ""},
      {"Shift", ""},
      {"Dead", ""},
      {"\xc3\xb6", ""},
      {"Unidentified", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosKeyForBrowserKey(c.key, false), c.dos) << c.key;
  }
}

TEST(WebKeys, KeysHeldWithCtrlOrCommandAreLeftToTheBrowser) {
  for (const std::string_view key : {"r", "ArrowUp", "Enter", "F5"}) {
    EXPECT_EQ(DosKeyForBrowserKey(key, true), "") << key;
  }
}

}  // namespace
}  // namespace truv
