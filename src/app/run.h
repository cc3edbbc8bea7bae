#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/game_state.h"
#include "mail/mail_state.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "registry/registry_state.h"
#include "screen/screen_state.h"
#include "ui/editor_state.h"

namespace truv {

// The command line as the game reads it: leading blanks removed, a to z
// upper-cased, trailing blanks kept.
std::string NormaliseCommandLine(std::string_view typed);

// All shared state of one run. Every operation takes the run it works on, so a
// test can create as many runs as it likes.
struct Run {
  Run(Platform& platform_in, std::string_view typed_command_line)
      : platform(platform_in), CommandLine(NormaliseCommandLine(typed_command_line)) {}

  Display& display() { return platform.display; }
  bool LocalMode() const { return CommandLine.empty(); }

  Platform& platform;
  const std::string CommandLine;
  std::array<char, 11> KeyTable{};  // entries 1 to 10: scan codes of the extended keys
  std::string LastAnswer;
  int PlayerCount = 0;
  Random random;

  Game game;
  ScreenState screen;
  Registry registry;
  MailState mail;
  Editor editor;
};

}  // namespace truv
