#include "mail/new_game.h"

#include <string>
#include <string_view>

#include "game/board.h"
#include "game/table_drawing.h"
#include "mail/exchange.h"
#include "mail/mail_run.h"
#include "platform/run_end.h"
#include "registry/board_list.h"
#include "registry/player_list.h"
#include "registry/registry.h"
#include "screen/drawing.h"
#include "ui/prompt.h"
#include "ui/text.h"

namespace truv {

namespace {

// Enter answers 2.
int AskPlayerCount(MailRun& run) {
  const char answer = PromptChoice(
      run.console(), "New game, how many players? 2, 3 or 4            (Enter for 2)", "234\r");
  return answer == kEnter ? 2 : answer - '0';
}

// Only the chosen players take part; none has an entry still to make.
void ResetPlayers(Game& game) {
  ApplyPlayerDefaults(game);
  for (int player = 1; player <= 4; ++player) {
    game.TakingPart[player] = 0;
    game.EnteredFlag[player] = 'Y';
  }
}

bool NameTakenByOther(const Game& game, int player) {
  const std::string_view name = TrimRight(game.PlayerName[player]);
  for (int other = 1; other <= 4; ++other) {
    if (other == player)
      continue;
    const std::string_view other_name = TrimRight(game.PlayerName[other]);
    if (!other_name.empty() && other_name == name)
      return true;
  }
  return false;
}

// Leaving a list without a choice ends the run before anything is written.
void ChooseOpponent(MailRun& run, int player) {
  const std::string caption = "          Enter Player " + std::to_string(player) + "'s Name";
  for (;;) {
    const std::string chosen =
        SelectPlayer(run.console(), run.editor, run.platform.drive, run.registry, caption);
    if (IsBlank(chosen))
      throw RunEnd(0);
    run.game.PlayerName[player] = std::string(TrimRight(chosen));
    run.game.TakingPart[player] = 1;
    if (!NameTakenByOther(run.game, player))
      return;
    PromptKey(run.console(), "Warning!  Player has been entered, any key", kQuestionColour);
  }
}

// Lines 1 and 2 come from the mail program. A colon in them would split them and
// shift every later line of the game text, so it becomes a semicolon; bytes past
// the end of a short incoming file (0x00) are dropped with the trailing blanks.
std::string CarriedLine(std::string_view field) {
  std::string line(WithoutTrailingFill(field));
  for (char& c : line) {
    if (c == ':')
      c = ';';
  }
  return line;
}

void SeedGameRecord(MailRun& run) {
  MailState& mail = run.mail;
  for (std::string& line : mail.GameRecord)
    line.clear();
  mail.GameRecord[1] = CarriedLine(InGameText(run.mail));
  mail.GameRecord[2] = CarriedLine(InSenderName(run.mail));
  mail.GameRecordLineCount = 2;
}

}  // namespace

std::string PacketName(std::string_view board_line) {
  const std::string line = PadRight(board_line, kBoardLineBytes);
  const std::string name(TrimRight(std::string_view(line).substr(0, 8)));
  const std::string_view format = std::string_view(line).substr(9, 10);
  if (format == "QWK       ")
    return name + ".QWK";
  if (format == "BLUEWAVE  ")
    return name + ".NEW";
  return name;
}

void StartMailGame(MailRun& run) {
  const int player_count = AskPlayerCount(run);
  ResetPlayers(run.game);
  SetStartLayout(run.game, player_count);

  ReadLocalPlayer(run.platform.drive, run.registry);
  run.game.PlayerName[1] = std::string(TrimRight(run.registry.LocalPlayerName));
  run.game.TakingPart[1] = 1;
  run.game.EnteredFlag[1] = 'Y';
  for (int player = 2; player <= player_count; ++player)
    ChooseOpponent(run, player);

  const std::string board = SelectBoard(run.console(), run.platform.drive, run.registry);
  if (IsBlank(board))
    throw RunEnd(0);
  const std::string line = PadRight(board, kBoardLineBytes);
  WriteInRecord(run.platform.drive, run.mail, PacketName(line),
                std::string_view(line).substr(20, 3));

  RestoreScreen(run.display());
  DrawAllCounters(run.display(), run.game);
  SeedGameRecord(run);
}

}  // namespace truv
