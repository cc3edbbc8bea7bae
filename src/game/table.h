#pragma once

#include <string>
#include <utility>

#include "game/game_state.h"
#include "platform/platform.h"
#include "registry/registry_state.h"
#include "screen/screen_state.h"
#include "ui/console.h"
#include "ui/editor_state.h"

namespace truv {

// The state of one run that a game at the table works with: the machine, the
// player table and board, and what was loaded of the registry and the pictures.
// A mail run adds its exchange state (MailRun), the program its answers (Run).
struct Table {
  Table(Platform& platform_in, std::string command_line)
      : platform(platform_in), CommandLine(std::move(command_line)) {}

  Display& display() { return platform.display; }
  Console console() { return {platform.display, platform.keyboard, KeyTable}; }
  bool LocalMode() const { return CommandLine.empty(); }

  Platform& platform;
  const std::string CommandLine;  // also the prefix of the strip picture files
  ExtendedKeys KeyTable{};

  Game game;
  ScreenState screen;
  Registry registry;
  Editor editor;
};

}  // namespace truv
