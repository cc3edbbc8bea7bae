/*
 * Starts a mail game by storing a new-game record over the drive's incoming file. Both texts are
 * checked before anything is written. Unless the caller forces it, the incoming record is then
 * weighed against the outgoing one, and a game still waiting for its answer makes the call refuse.
 * The set-up check runs last, so its findings are printed as notes about a record that is already
 * in place.
 */
#include "tools/mail/mail_new.h"

#include "mail/exchange.h"
#include "mail/send_turn.h"
#include "registry/registry.h"
#include "registry/registry_record.h"
#include "tools/common/dos_bytes.h"
#include "tools/common/field_checks.h"
#include "tools/common/tool_cli.h"
#include "tools/mail/exchange_records.h"
#include "tools/mail/game_view.h"
#include "tools/mail/mail_check.h"
#include "ui/edit_field.h"
#include "ui/text.h"

namespace truv::tools {

namespace {

void CheckFirstLine(std::string_view text) {
  CheckPlainText("game text", text, kLongestFirstLine, true);
  if (text.find(':') != std::string_view::npos)
    Refuse("the game text " + Quoted(text) +
           " holds \":\", which would split every text of the game");
}

// The game in the incoming record, when it still waits for its turn here: a game
// in progress that the outgoing record does not answer (no cancel, and no text of
// the same game).
std::optional<std::string> UnplayedGame(ToolRun& tool) {
  const std::optional<ExchangeFile> in = LoadIncoming(tool);
  if (!in || IsEmptyRecord(in->record))
    return std::nullopt;
  // LoadIncoming has to come first: the status, sender and text below are read from the run's mail
  // state, not from the returned record.
  const Run& run = tool.run();
  if (TrimRight(InStatus(run.mail)) == kNewGameStatus)
    return std::nullopt;
  const std::string sender(TrimRight(InSenderName(run.mail)));
  const GameView in_view = ReadGameView(InGameText(run.mail));
  // A text with another turn letter, such as R for results, has no move to lose and may be
  // replaced.
  if (in_view.players.empty() || (in_view.turn_letter != "P" && in_view.turn_letter != "M"))
    return std::nullopt;
  const std::optional<ExchangeFile> out = LoadOutgoing(tool.drive());
  if (out && OutModeFlag(out->record) == 'C')
    return std::nullopt;
  if (out && !IsEmptyRecord(out->record)) {
    const GameView out_view = ReadGameView(OutGameText(out->record));
    // Two texts without a game id would compare equal, so an empty id does not count as an answer
    // and the incoming game stays protected.
    if (!in_view.game_id.empty() && out_view.game_id == in_view.game_id)
      return std::nullopt;
  }
  return "a game from " + Quoted(sender) + " (move " + Printable(in_view.move_counter) +
         " of game " + Printable(in_view.game_id) + ")";
}

}  // namespace

void PutNewGame(ToolRun& tool, std::string_view sender, std::string_view text, bool force,
                std::ostream& out) {
  CheckEditorName("sender name", sender, kNameWidth);
  CheckFirstLine(text);
  if (!force) {
    if (const std::optional<std::string> game = UnplayedGame(tool)) {
      Refuse(std::string(kInPath) + " holds " + *game +
             " that has not been played here yet; --force replaces it");
    }
  }
  StoreSafely(tool.drive(), kInPath, 0, MakeInRecord(kNewGameStatus, sender, text));
  out << kInPath << " now holds a new game from " << Quoted(sender)
      << ": the next mail run asks for the players and the board, then for the first move\n";
  // Runs after the store so that it judges the set-up with the new record in it.
  const CheckReport report = CheckNewGameSetUp(tool);
  for (const std::string& problem : report.problems)
    out << "note: " << problem << "\n";
}

}  // namespace truv::tools
