/*
 * Brings together what a directory needs to play by e-mail, and reads from a turn's record who is
 * to get it and what to call it in messages.
 */
#include "tools/mail/email_drive.h"

#include <algorithm>

#include "tools/common/dos_bytes.h"
#include "tools/common/tool_cli.h"
#include "tools/mail/email_turn_check.h"
#include "tools/mail/exchange_records.h"
#include "tools/mail/game_view.h"

namespace truv::tools {

namespace {

std::string LocalPlayerOf(ToolRun& tool) {
  std::string local = tool.LocalPlayer();
  if (local.empty())
    Refuse(
        "the registry names no local player, so the e-mail cannot say who sends and who "
        "receives (truv-reg set-local NAME)");
  return local;
}

}  // namespace

// The members are set in the order of their declaration, so bad settings refuse before the history
// is opened or the registry is read.
EmailDrive::EmailDrive(ToolRun& tool_run, const std::filesystem::path& drive_dir,
                       const std::optional<std::filesystem::path>& config_file)
    : tool(tool_run),
      config(ReadEmailConfig(config_file.value_or(drive_dir / kEmailConfigName))),
      history(drive_dir / kMailHistoryName),
      local(LocalPlayerOf(tool_run)) {}

std::vector<std::string> RecipientsOf(const std::string& record, const std::string& mover) {
  std::vector<std::string> names;
  // A game in progress goes to the next player alone; any other mode flag leads to the player list
  // in the game text.
  if (OutModeFlag(record) == 'P') {
    names.emplace_back(TrimRight(OutNextPlayerName(record)));
    return names;
  }
  const GameView view = ReadGameView(GameTextOf(record));
  for (const GameView::Player& player : view.players) {
    // Leaves out empty names, the mover and repeats: ANN, BOB, an empty name and BOB, with ANN as
    // mover, give just BOB.
    if (!player.name.empty() && player.name != mover &&
        std::find(names.begin(), names.end(), player.name) == names.end())
      names.push_back(player.name);
  }
  return names;
}

std::string DescribeTurn(const std::string& record) {
  const GameView view = ReadGameView(GameTextOf(record));
  const std::string game = "game " + Printable(view.game_id);
  if (view.turn_letter == "R")
    return "the end of " + game;
  return "move " + Printable(view.move_counter) + " of " + game;
}

}  // namespace truv::tools
