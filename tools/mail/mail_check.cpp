/*
 * Judges whether the next run can take a turn from what the drive holds, and reports the reasons.
 * CheckIncoming loads the record into the run and branches on its Status: a new game is checked
 * against the registry, anything else through a GameView of its text. The checks add to one
 * CheckReport, and most go on after a problem so that several can be reported at once. Later steps
 * rely on earlier ones: the turn order is looked at only once the text, the players and the local
 * name have passed.
 */
#include "tools/mail/mail_check.h"

#include <system_error>

#include "game/board.h"
#include "mail/exchange.h"
#include "mail/mail_state.h"
#include "mail/send_turn.h"
#include "registry/registry.h"
#include "tools/common/dos_bytes.h"
#include "tools/mail/exchange_records.h"
#include "tools/mail/game_view.h"
#include "tools/mail/turn_check.h"
#include "ui/edit_field.h"
#include "ui/text.h"

namespace truv::tools {

namespace {

bool RegistryExists(const ToolRun& tool) {
  // With an error_code, exists gives false on a failed lookup instead of throwing, so a registry
  // that cannot be reached counts as none.
  std::error_code error;
  return std::filesystem::exists(tool.drive().Resolve(kRegistryPath), error);
}

std::string GameName(const GameView& view) {
  return "move " + Printable(view.move_counter) + " of game " + Printable(view.game_id);
}

// Without a PLAY= line the other player checks are skipped, as they would only report the same
// lack again. When this adds no problem, the local player has a slot in view, which
// CheckGameInProgress builds on.
void CheckPlayers(const GameView& view, std::string_view local, CheckReport& report) {
  if (view.sections.player_line == 0) {
    report.problems.push_back("there is no PLAY= line: the text names no players");
    return;
  }
  if (view.players.empty())
    report.problems.push_back("the PLAY= line (line " + std::to_string(view.sections.player_line) +
                              ") names no players");
  // player_count is the number the line names, while view.players stops at four; only the former
  // can show that names were left out.
  if (view.sections.player_count > 4)
    report.notes.push_back("the PLAY= line names " + std::to_string(view.sections.player_count) +
                           " players; the game takes the first four");
  // An unset local player gets a message of its own, since the remedy lies in the registry and not
  // in the game.
  if (local.empty()) {
    report.problems.push_back(
        "the registry names no local player, so no player of the game sits here "
        "(truv-reg set-local NAME)");
  } else if (view.SlotOf(local) == 0) {
    std::string names;
    for (const GameView::Player& player : view.players)
      names += (names.empty() ? "" : ", ") + Quoted(player.name);
    report.problems.push_back(Quoted(local) +
                              ", the player at this drive, is not entered in this game (" +
                              (names.empty() ? "nobody is" : names) +
                              "): the run asks to try again, then writes a cancel");
  }
}

void CheckBoard(const GameView& view, CheckReport& report) {
  if (view.sections.board_line == 0) {
    report.problems.push_back("there is no GAME= line: the board would come out empty");
    return;
  }
  for (int row = 1; row <= 8; ++row) {
    for (const char cell : view.board_rows[row]) {
      // A blank cell gives 32 - 48 = -16 and a "5" gives 5, both outside 1 to 4 and so no player's
      // counter. With two players named, a "3" gives 3 > 2 and is noted.
      const int player = cell - '0';
      if (player >= 1 && player <= 4 && static_cast<std::size_t>(player) > view.players.size()) {
        report.notes.push_back("the board holds counters of player " + std::string(1, cell) +
                               ", whom the text does not name");
        // The first such counter ends the check, so the report holds one note at most.
        return;
      }
    }
  }
}

// Adds notes only: a record that comes out of turn does not keep the run from going on.
void CheckTurn(const GameView& view, std::string_view sender, std::string_view local,
               CheckReport& report) {
  const int local_slot = view.SlotOf(local);
  if (local_slot != 0 && view.players[static_cast<std::size_t>(local_slot - 1)].counters == 0)
    report.notes.push_back(Quoted(local) + " has no counters left: only a pass is possible");
  const int sender_slot = view.SlotOf(sender);
  // NextPlayer starts from the sender's slot, so a sender without one has to leave here.
  if (sender_slot == 0) {
    report.notes.push_back("the sender " + Quoted(TrimRight(sender)) +
                           " is not a player of the game");
    return;
  }
  // The result is a slot number counted from 1, hence the minus 1 for the players vector.
  const int next = NextPlayer(view.game, sender_slot);
  const std::string& next_name = view.players[static_cast<std::size_t>(next - 1)].name;
  if (local_slot != 0 && next != local_slot)
    report.notes.push_back("by the turn order the record is for " + Quoted(next_name) +
                           ", not for " + Quoted(local));
}

// A second run on the same incoming game would write its turn over the one made.
void NoteTurnAlreadyOut(ToolRun& tool, std::string_view in_text, std::string_view local,
                        CheckReport& report) {
  const std::optional<ExchangeFile> out = LoadOutgoing(tool.drive());
  if (!out)
    return;
  const std::string_view out_text = OutGameText(out->record);
  const char flag = OutModeFlag(out->record);
  // An outgoing record that does not answer this incoming game gives no note here.
  if (!AnswersGame(in_text, out_text, flag))
    return;
  const std::string next(TrimRight(OutNextPlayerName(out->record)));
  // The record of a finished game has no single next player, so mode letter R is worded without a
  // name.
  const std::string turn =
      flag == 'R' ? "the end of the game"
                  : "move " + std::to_string(MoveNumberOf(out_text)) + ", for " + Quoted(next);
  report.notes.push_back(std::string(kOutPath) + " already holds " + Quoted(local) +
                         "'s turn of this game (" + turn +
                         "): a second run would replace it with another");
}

// Reads the fields from run.mail, so LoadIncoming must have filled them first. Sets the verdict
// only when no problem was found.
void CheckGameInProgress(ToolRun& tool, CheckReport& report) {
  const Run& run = tool.run();
  const std::string status(TrimRight(InStatus(run.mail)));
  // Blanks are trimmed first, then the trailing fill, so a Status of nothing but blanks or of
  // nothing but 0x00 counts as empty and gives no note.
  if (!WithoutTrailingFill(status).empty())
    report.notes.push_back("the Status " + Quoted(status) +
                           " is not NEW GAME: the game takes the record for a game in progress");
  const std::string sender(TrimRight(InSenderName(run.mail)));
  const std::string text(WithoutTrailingFill(InGameText(run.mail)));
  const GameView view = ReadGameView(text);
  const std::string local = tool.LocalPlayer();
  // Leaves before the section checks, which would each report a missing part of a text that is not
  // there at all.
  if (text.empty()) {
    report.problems.push_back("the GameText is blank: there is no game in it");
    return;
  }
  if (view.sections.message_line == 0) {
    report.problems.push_back(
        "there is no MESS line, so no turn letter: the run ends without a turn");
  } else if (view.turn_letter != "P" && view.turn_letter != "R" && view.turn_letter != "M") {
    report.problems.push_back("the turn letter " + Quoted(view.turn_letter) + " (line " +
                              std::to_string(view.sections.message_line - 1) +
                              ") is not P, R or M: the run ends without a turn");
  }
  CheckPlayers(view, local, report);
  CheckBoard(view, report);
  if (view.start_date.empty() && view.game_id.empty())
    report.notes.push_back(
        "lines 3 and 4 (start date and game identifier) are empty: the next text gets new ones");
  // Past this point the turn letter is P, R or M and the local player has a slot, so the last
  // branch below can only be M.
  if (!report.ready())
    return;
  // Only P asks the local player for a move; turn order and an answer already written matter in
  // that case alone.
  if (view.turn_letter == "P") {
    CheckTurn(view, sender, local, report);
    NoteTurnAlreadyOut(tool, text, local, report);
    report.verdict = Quoted(local) + " moves: " + GameName(view) + ", from " + Quoted(sender);
  } else if (view.turn_letter == "R") {
    report.verdict = "the run shows the results of game " + Printable(view.game_id);
  } else {
    report.verdict = "the run shows the last move of " + Quoted(sender);
  }
}

// Loads the player list into run.registry, over whatever list was there. Entries count from 1 and
// are compared without trailing blanks: a list of ANN and BOB with ANN as local gives 1.
int OpponentsListed(Run& run, std::string_view local) {
  LoadPlayerList(run.platform.drive, run.registry);
  int opponents = 0;
  for (int i = 1; i <= run.registry.ListCount; ++i)
    opponents += TrimRight(run.registry.ListText[i]) != local ? 1 : 0;
  return opponents;
}

}  // namespace

CheckReport CheckNewGameSetUp(ToolRun& tool) {
  CheckReport report;
  if (!RegistryExists(tool)) {
    report.problems.push_back(std::string("there is no registry (") + kRegistryPath +
                              "): the set-up needs the local player, players and a board "
                              "(truv-reg set-local, add-player, add-board)");
    // Everything below reads the registry, so without one there is nothing more to check.
    return report;
  }
  const std::string local = tool.LocalPlayer();
  if (local.empty())
    report.problems.push_back("the registry names no local player (truv-reg set-local NAME)");
  if (OpponentsListed(tool.run(), local) == 0)
    report.problems.push_back(
        "the player list has nobody to play against (truv-reg add-player NAME)");
  // The board list uses the same ListCount as the player list, so the opponents must be counted
  // before this call.
  LoadBoardList(tool.run().platform.drive, tool.run().registry);
  if (tool.run().registry.ListCount == 0)
    report.problems.push_back(
        "the registry lists no bulletin board, and the set-up ends at the empty board list "
        "(truv-reg add-board ...)");
  // Set even when there are problems; PrintCheckReport shows it only if the report is ready.
  report.verdict = "the next run sets up a new game for " + Quoted(local);
  return report;
}

CheckReport CheckIncoming(ToolRun& tool) {
  // This overload also fills run.mail, which the Status test below and CheckGameInProgress read;
  // the overload that takes a drive would not do.
  const std::optional<ExchangeFile> file = LoadIncoming(tool);
  if (!file) {
    CheckReport report;
    report.problems.push_back(std::string("there is no incoming record: ") + kInPath +
                              " does not exist (truv-mail new puts a new game there)");
    return report;
  }
  if (TrimRight(InStatus(tool.run().mail)) == kNewGameStatus) {
    CheckReport report = CheckNewGameSetUp(tool);
    if (IsBlank(InSenderName(tool.run().mail)))
      report.notes.push_back("the SenderName is blank: line 2 of the game's text stays empty");
    return report;
  }
  CheckReport report;
  // file_bytes is the size on disk. The record cannot tell, since a short one is already filled
  // up.
  if (file->file_bytes < kInRecordSize)
    report.notes.push_back("the file has " + std::to_string(file->file_bytes) +
                           " of the record's " + std::to_string(kInRecordSize) +
                           " bytes; the rest reads as 0x00");
  CheckGameInProgress(tool, report);
  return report;
}

// Problems come first, then notes, and the last line says whether a run can go on.
void PrintCheckReport(std::ostream& out, const CheckReport& report) {
  for (const std::string& problem : report.problems)
    out << "problem: " << problem << "\n";
  for (const std::string& note : report.notes)
    out << "note: " << note << "\n";
  if (report.ready())
    out << "ready: " << report.verdict << "\n";
  else
    out << "not ready: a run cannot take a turn with this record\n";
}

}  // namespace truv::tools
