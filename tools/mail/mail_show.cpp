/*
 * Prints the drive's incoming record and then its outgoing one, as labelled fields followed by the
 * decoded game text. The incoming half reads the raw record as well as the mail state that
 * LoadIncoming fills, and it works out whose turn it is from the text and the registry's local
 * player. The outgoing half needs the record alone. A missing file is reported and does not keep
 * the other half from being shown.
 */
#include "tools/mail/mail_show.h"

#include "game/board.h"
#include "mail/exchange.h"
#include "mail/mail_state.h"
#include "mail/send_turn.h"
#include "registry/registry.h"
#include "tools/common/dos_bytes.h"
#include "tools/mail/exchange_records.h"
#include "tools/mail/game_view.h"
#include "ui/edit_field.h"
#include "ui/text.h"

namespace truv::tools {

namespace {

void ShowFileSize(std::ostream& out, std::string_view what, std::string_view path,
                  const ExchangeFile& file, std::size_t record_bytes) {
  out << what << " " << path << ": " << file.file_bytes << " bytes";
  // With file_bytes 100 and record_bytes 300 the remark appears; a file of 300 bytes or more gets
  // just its size.
  if (file.file_bytes < record_bytes)
    out << ", short of the record's " << record_bytes << ": the rest reads as 0x00";
  out << "\n";
}

void ShowWhoseTurnIn(std::ostream& out, const GameView& view, std::string_view sender,
                     std::string_view local) {
  // Other turn letters leave nobody at this drive to move, so there is nothing to compare.
  if (view.turn_letter != "P")
    return;
  out << "  whose turn:   the player at this drive, "
      << (local.empty() ? "but the registry names no local player" : Quoted(local)) << "\n";
  if (!local.empty() && view.SlotOf(local) == 0)
    out << "                but " << Quoted(local)
        << " is not entered in this game: the run asks to try again, then cancels\n";
  const int sender_slot = view.SlotOf(sender);
  // SlotOf counts players from 1 and gives 0 for a name that is not in the game. NextPlayer is
  // therefore asked about real slots only, and its answer is lowered by one to index players: slot
  // 2 is players[1].
  if (sender_slot != 0) {
    const int next = NextPlayer(view.game, sender_slot);
    const std::string& next_name = view.players[static_cast<std::size_t>(next - 1)].name;
    out << "                after " << Quoted(TrimRight(sender)) << " the turn order gives "
        << Quoted(next_name);
    // A missing local name was reported above; without this test it would be reported again as a
    // mismatch.
    if (!local.empty() && next_name != local)
      out << ", not the player at this drive";
    out << "\n";
  }
}

void ShowIncoming(ToolRun& tool, std::ostream& out) {
  const std::optional<ExchangeFile> file = LoadIncoming(tool);
  if (!file) {
    out << "incoming record " << kInPath << ": none, the file does not exist\n";
    return;
  }
  ShowFileSize(out, "incoming record", kInPath, *file, kInRecordSize);
  const Run& run = tool.run();
  const std::string_view status = TrimRight(InStatus(run.mail));
  const bool new_game = status == kNewGameStatus;
  out << "  PacketName    " << Quoted(TrimRight(FieldOf(file->record, exchange_field::kPacketName)))
      << "\n";
  out << "  Status        " << Quoted(status)
      << (new_game ? ": a new game, the next run sets it up\n" : ": a game in progress\n");
  out << "  SenderName    " << Quoted(TrimRight(InSenderName(run.mail))) << "\n";
  // Not trimmed, unlike the names, so trailing blanks stay visible between the quotes.
  out << "  BbsCode       " << Quoted(FieldOf(file->record, exchange_field::kBbsCode)) << "\n";
  const std::string_view text = WithoutTrailingFill(InGameText(run.mail));
  // The text of a new game is a single line without players or moves, so it is quoted as it stands
  // and the game view is skipped.
  if (new_game) {
    out << "  GameText      " << Quoted(text)
        << ": line 1 of the new game's text (SenderName is line 2)\n";
    return;
  }
  out << "  GameText      " << text.size() << " characters\n";
  const std::string sender(InSenderName(run.mail));
  const GameView view = ReadGameView(text);
  PrintGameView(out, view, "    ");
  ShowWhoseTurnIn(out, view, sender, tool.LocalPlayer());
}

void ShowOutgoing(ToolRun& tool, std::ostream& out) {
  const std::optional<ExchangeFile> file = LoadOutgoing(tool.drive());
  if (!file) {
    out << "outgoing record " << kOutPath << ": none, the file does not exist\n";
    return;
  }
  ShowFileSize(out, "outgoing record", kOutPath, *file, kOutRecordSize);
  // A view into file->record, still padded; it is trimmed for display but handed to
  // ModeFlagMeaning whole.
  const std::string_view next = OutNextPlayerName(file->record);
  const char flag = OutModeFlag(file->record);
  out << "  NextPlayerName " << Quoted(TrimRight(next)) << "\n";
  // A lone char has no terminating zero, so the view is given its length of 1.
  out << "  ModeFlag      " << Quoted(std::string_view(&flag, 1)) << ": "
      << ModeFlagMeaning(flag, next) << "\n";
  const std::string_view text = WithoutTrailingFill(OutGameText(file->record));
  if (text.empty()) {
    out << "  GameText      blank\n";
    return;
  }
  out << "  GameText      " << text.size() << " characters\n";
  PrintGameView(out, ReadGameView(text), "    ");
}

}  // namespace

void ShowExchangeFiles(ToolRun& tool, std::ostream& out) {
  ShowIncoming(tool, out);
  out << "\n";
  ShowOutgoing(tool, out);
}

}  // namespace truv::tools
