/*
 * Carries turns between the players' drives by way of a history folder. A pass first matches each
 * folder to its registry's local player, then takes new outgoing records into the history, and
 * after that writes pending records into the recipients' incoming files. The history is the shared
 * state between the two halves: a record is logged there before it is delivered, and a delivery is
 * logged once the file is written. An interrupted pass can therefore be picked up by the next one.
 * Player names are matched in their LogName form, because that is how the history stores them.
 */
#include "tools/mail/relay.h"

#include <algorithm>
#include <map>
#include <memory>
#include <system_error>

#include "mail/exchange.h"
#include "platform/run_end.h"
#include "tools/common/dos_bytes.h"
#include "tools/common/tool_cli.h"
#include "tools/common/tool_run.h"
#include "tools/mail/exchange_records.h"
#include "tools/mail/game_view.h"
#include "tools/mail/relay_history.h"
#include "tools/mail/turn_check.h"
#include "ui/text.h"

namespace truv::tools {

namespace fs = std::filesystem;

namespace {

// The tool pointer is borrowed from the RelayDrives passed to FindDrives, which must outlive this
// entry.
struct PlayerDrive {
  fs::path dir;
  std::string owner;  // the registry's local player
  ToolRun* tool;
};

std::string Numbered(const CarriedRecord& record) {
  return "#" + std::to_string(record.number);
}

// Turns the given folders into drives with one distinct owner each, in the order given. It refuses
// on the first folder that does not qualify, before the history is opened or any drive is written.
std::vector<PlayerDrive> FindDrives(const std::vector<fs::path>& dirs, RelayDrives& runs) {
  std::vector<PlayerDrive> drives;
  std::map<std::string, fs::path> owners;
  for (const fs::path& given : dirs) {
    std::error_code error;
    // The canonical form lets two spellings of one folder, such as "a" and "a/../a", count as the
    // same drive. If it cannot be found the result is an empty path, which the folder test below
    // refuses.
    const fs::path dir = fs::weakly_canonical(given, error);
    bool seen = false;
    for (const PlayerDrive& drive : drives)
      seen = seen || drive.dir == dir;
    if (seen)
      continue;
    if (!fs::is_directory(dir, error))
      Refuse(given.string() + " is not a folder");
    if (!fs::is_directory(dir / "TRUV", error))
      Refuse(given.string() + " has no TRUV folder, so it is no player's game directory");
    ToolRun& tool = runs.RunFor(dir);
    const std::string owner = InFolder(dir, [&] { return tool.LocalPlayer(); });
    if (owner.empty())
      Refuse(given.string() +
             ": its registry names no local player, so the relay cannot tell whose "
             "drive it is (truv-reg --drive " +
             given.string() + " set-local NAME)");
    // Delivery looks a drive up by its owner, so two drives with one owner would leave the second
    // without mail.
    if (const auto other = owners.find(owner); other != owners.end())
      Refuse(Quoted(owner) + " is the local player of both " + other->second.string() + " and " +
             dir.string() + "; each player needs a drive of their own");
    owners.emplace(owner, dir);
    drives.push_back({dir, owner, &tool});
  }
  return drives;
}

std::string DescribeIncoming(std::string_view in_record) {
  if (IsEmptyRecord(in_record))
    return "nothing";
  const std::string status(TrimRight(FieldOf(in_record, exchange_field::kStatus)));
  const std::string sender(TrimRight(FieldOf(in_record, exchange_field::kSenderName)));
  if (status == kNewGameStatus)
    return "a new game from " + Quoted(sender);
  // Order matters here: the new-game status is tested before the text is decoded, since such a
  // text names no players yet.
  const GameView view = ReadGameView(FieldOf(in_record, exchange_field::kInGameText));
  if (view.players.empty())
    return "a record that holds no game";
  if (view.turn_letter == "R")
    return "the results of game " + Printable(view.game_id);
  return "a game from " + Quoted(sender) + " (move " + Printable(view.move_counter) + " of game " +
         Printable(view.game_id) + ")";
}

// Whom a newly taken record goes to, or why it goes to nobody.
void ChooseRecipients(std::string_view mover, CarriedRecord& record) {
  const std::string next(TrimRight(OutNextPlayerName(record.out_record)));
  // Each branch leaves either recipients or a reason in reported, never both. Take relies on this:
  // a record without recipients is kept and reported, but not checked as a turn.
  switch (record.mode_flag) {
    case 'P':
      if (next.empty())
        record.reported = "the record names no next player";
      else
        record.recipients.push_back(LogName(next));
      return;
    case 'R': {
      const GameView view = ReadGameView(OutGameText(record.out_record));
      // With players A, B, C and B again, and A as the mover, the recipients become B and C. The
      // mover is compared by the plain name, duplicates by the log name that is stored.
      for (const GameView::Player& player : view.players) {
        const std::string name = LogName(player.name);
        const bool listed = std::find(record.recipients.begin(), record.recipients.end(), name) !=
                            record.recipients.end();
        if (!player.name.empty() && player.name != mover && !listed)
          record.recipients.push_back(name);
      }
      if (record.recipients.empty())
        record.reported = "the game's text names no other player";
      return;
    }
    case 'C':
      record.reported = "a cancel: the run ended without a turn";
      return;
    default:
      record.reported = "the mode letter is not P, R or C";
      return;
  }
}

std::string DescribeTaken(const CarriedRecord& record) {
  if (record.mode_flag == 'C')
    return "a cancel";
  const GameView view = ReadGameView(OutGameText(record.out_record));
  const std::string game = "game " + Printable(view.game_id);
  if (record.mode_flag == 'R')
    return "the end of " + game;
  return "move " + Printable(view.move_counter) + " of " + game;
}

// One pass over the drives. It holds the history by reference and counts what it printed, so the
// history must outlive it and Finish must be called last.
class Relay {
 public:
  Relay(std::vector<PlayerDrive> drives, RelayHistory& history, std::ostream& out)
      : drives_(std::move(drives)), history_(history), out_(out) {}

  // Runs over all drives before any delivery, so a turn taken from the last drive can still reach
  // the first one in the same pass.
  void TakeNewRecords() {
    for (PlayerDrive& drive : drives_)
      Take(drive);
  }

  void DeliverWaitingRecords() {
    for (CarriedRecord& record : history_.records()) {
      // Pending returns a copy, so Deliver may add to the record's delivered set while this loop
      // runs.
      for (const std::string& recipient : record.Pending())
        Deliver(record, recipient);
    }
  }

  void ReportUnfinished() {
    for (const std::string& name : history_.unfinished()) {
      out_ << "kept " << name << " in " << history_.folder().string()
           << ": an interrupted relay left it without a finished log; it is not delivered\n";
      ++events_;
    }
  }

  // Records held back by an unplayed game do not change the exit code; one for a player without a
  // drive does.
  int Finish() {
    if (events_ == 0)
      out_ << "nothing new\n";
    return waiting_for_unknown_ ? kExitRefused : kExitOk;
  }

 private:
  // Takes a drive's outgoing record at most once while it stays the same. The steps are: compare
  // with the last record seen, look for it in the history, build the incoming form, choose
  // recipients, check the turn, keep it, and mark it as seen.
  void Take(PlayerDrive& drive) {
    const std::optional<ExchangeFile> out =
        InFolder(drive.dir, [&] { return LoadOutgoing(drive.tool->drive()); });
    if (!out || IsEmptyRecord(out->record))
      return;
    // This also stops an unchanged cancel from being taken on each pass, since FindTaken does not
    // match cancels.
    if (history_.LastSeen(drive.owner) == out->record)
      return;
    // A match here means the record was kept earlier but is not the last one seen, for instance
    // because a pass stopped before SetLastSeen. It is then just marked as seen.
    if (history_.FindTaken(out->record) == nullptr) {
      const std::optional<ExchangeFile> in =
          InFolder(drive.dir, [&] { return LoadIncoming(drive.tool->drive()); });
      CarriedRecord record;
      record.out_record = out->record;
      record.in_record = MakeInRecord("", drive.owner, OutGameText(out->record));
      record.from = LogName(drive.owner);
      record.mode_flag = OutModeFlag(out->record);
      ChooseRecipients(drive.owner, record);
      if (!record.recipients.empty() && !HeldByEveryRecipient(record))
        record.refused = Refusal(record, in).value_or("");
      // Without recipients Pending stays empty, so a refused record is kept in the history but not
      // delivered.
      if (!record.refused.empty())
        record.recipients.clear();
      // The local record is moved from here; the report has to use the kept one, which also has
      // its number.
      const CarriedRecord& kept = history_.Keep(std::move(record), drive.dir.string());
      Report(kept, drive, in);
    }
    // Comes after Keep on purpose. Marked first, a record whose Keep failed would be skipped by
    // the next pass and lost.
    history_.SetLastSeen(drive.owner, out->record);
  }

  // A turn another relay has carried already: there is nothing left to deliver, so
  // nothing to check. An incoming file that cannot be read holds nothing here; the
  // delivery reports it.
  bool HeldByEveryRecipient(const CarriedRecord& record) {
    for (const std::string& recipient : record.recipients) {
      PlayerDrive* drive = DriveOf(recipient);
      if (drive == nullptr)
        return false;
      try {
        const std::optional<ExchangeFile> in = LoadIncoming(drive->tool->drive());
        if (!in || in->record != record.in_record)
          return false;
      } catch (const RunEnd&) {
        return false;
      }
    }
    return true;
  }

  // Why the turn cannot be carried: it must follow the last turn of its game that
  // the relay carried. The mover's own incoming game stands in for turns that
  // another relay carried, when it follows that last turn itself.
  std::optional<std::string> Refusal(const CarriedRecord& record,
                                     const std::optional<ExchangeFile>& mover_in) const {
    // Suppose the last carried turn is move 4 and the mover's incoming text is move 5 of the same
    // game. If TurnRefusal accepts 5 after 4, then 5 becomes the turn to follow and an outgoing
    // move 6 is judged against it; otherwise it is judged against 4. With nothing carried yet, an
    // incoming text of the same game is taken as it is.
    const std::string_view text = OutGameText(record.out_record);
    std::optional<std::string> last;
    if (const CarriedRecord* carried = history_.LastCarried(text))
      last = std::string(OutGameText(carried->out_record));
    if (mover_in) {
      const std::string in_text(FieldOf(mover_in->record, exchange_field::kInGameText));
      const bool later =
          SameGame(in_text, text) && (!last || MoveNumberOf(in_text) > MoveNumberOf(*last));
      if (later && (!last || !TurnRefusal(*last, in_text)))
        last = in_text;
    }
    return TurnRefusal(last, text);
  }

  // Takes the incoming record as read before the turn was kept, so a report can say what the
  // player was answering.
  void Report(const CarriedRecord& record, PlayerDrive& drive,
              const std::optional<ExchangeFile>& in) {
    ++events_;
    out_ << "took " << Numbered(record) << " from " << Quoted(drive.owner) << ": "
         << DescribeTaken(record) << "\n";
    if (!record.refused.empty())
      out_ << "refused " << Numbered(record) << ", not delivered: " << record.refused << "\n";
    if (record.reported.empty())
      return;
    const std::string answered = in ? DescribeIncoming(in->record) : "nothing";
    out_ << "reported " << Numbered(record) << ", not delivered: " << record.reported << "; "
         << Quoted(drive.owner) << "'s incoming record held " << answered << "\n";
  }

  // The names come from the history in log form, so the owner is converted before comparing. Null
  // means that no drive given belongs to the player.
  PlayerDrive* DriveOf(const std::string& log_name) {
    for (PlayerDrive& drive : drives_) {
      if (LogName(drive.owner) == log_name)
        return &drive;
    }
    return nullptr;
  }

  // Ends in one of four ways: no drive for the recipient, record already there, incoming game
  // unplayed, or written. Just the second and the last are logged as delivered; the others leave
  // the recipient pending for a later pass.
  void Deliver(CarriedRecord& record, const std::string& recipient) {
    ++events_;
    PlayerDrive* drive = DriveOf(recipient);
    if (drive == nullptr) {
      out_ << "waiting " << Numbered(record) << " for \"" << recipient
           << "\": none of the drives given belongs to that player\n";
      waiting_for_unknown_ = true;
      return;
    }
    const std::optional<ExchangeFile> in =
        InFolder(drive->dir, [&] { return LoadIncoming(drive->tool->drive()); });
    // Must be tested before IsUnplayed. A record delivered but not logged looks like an unplayed
    // game, and would otherwise wait for itself.
    if (in && in->record == record.in_record) {
      history_.NoteDelivered(record, recipient, drive->dir);
      out_ << "delivered " << Numbered(record) << " to " << Quoted(drive->owner)
           << " (it was there already)\n";
      return;
    }
    if (in && IsUnplayed(*drive, in->record)) {
      out_ << "waiting " << Numbered(record) << " for " << Quoted(drive->owner) << ": " << kInPath
           << " still holds " << DescribeIncoming(in->record) << ", not played yet; "
           << Numbered(record) << " waits in the history until " << Quoted(drive->owner)
           << " has played it\n";
      return;
    }
    // Written before it is noted. If the pass stops in between, the next one finds the same record
    // in place and just logs it; in the other order the turn would count as delivered without
    // being there.
    InFolder(drive->dir, [&] { StoreSafely(drive->tool->drive(), kInPath, 0, record.in_record); });
    history_.NoteDelivered(record, recipient, drive->dir);
    out_ << "delivered " << Numbered(record) << " to " << Quoted(drive->owner) << " in "
         << drive->dir.string() << "\n";
  }

  // Whether the drive's incoming record holds a game its player still has to play:
  // a new game, or a turn in a game of theirs, whose answer is not in the drive's
  // outgoing file. Results ask for no answer, and a record that holds no game of
  // theirs can only be cancelled. Only the drive's own files count.
  bool IsUnplayed(PlayerDrive& drive, std::string_view in_record) const {
    if (IsEmptyRecord(in_record))
      return false;
    const std::optional<ExchangeFile> out =
        InFolder(drive.dir, [&] { return LoadOutgoing(drive.tool->drive()); });
    // Without an outgoing file the text is empty and the flag blank, so a new game counts as
    // unanswered. The view points into out, which has to live until the end of the method.
    const std::string_view out_text = out ? OutGameText(out->record) : std::string_view();
    const char flag = out ? OutModeFlag(out->record) : ' ';
    const std::string_view in_text = FieldOf(in_record, exchange_field::kInGameText);
    // Tested before the turn letter, because a new game has no decoded turn yet but still needs an
    // answer.
    if (TrimRight(FieldOf(in_record, exchange_field::kStatus)) == kNewGameStatus)
      return !AnswersNewGame(in_record, out_text, flag);
    const GameView view = ReadGameView(in_text);
    if (view.turn_letter != "P" || view.SlotOf(drive.owner) == 0)
      return false;
    return !AnswersGame(in_text, out_text, flag);
  }

  // A new game is answered by its first move, whose text carries the sender of the
  // new game as line 2.
  static bool AnswersNewGame(std::string_view in_record, std::string_view out_text, char flag) {
    // A cancel leaves the new game unanswered, so it keeps its place in the incoming file.
    if (flag != 'P' && flag != 'R')
      return false;
    const GameView first = ReadGameView(out_text);
    const std::string_view sender = TrimRight(FieldOf(in_record, exchange_field::kSenderName));
    return first.lines.size() > 1 && first.lines[1] == sender && MoveNumberOf(out_text) == 1;
  }

  std::vector<PlayerDrive> drives_;
  RelayHistory& history_;
  std::ostream& out_;
  // Counts reported events; zero makes Finish print that there was nothing new.
  int events_ = 0;
  bool waiting_for_unknown_ = false;
};

}  // namespace

// Defined here because the header just declares ToolRun, and destroying the unique_ptr map needs
// the complete type.
RelayDrives::RelayDrives() = default;
RelayDrives::~RelayDrives() = default;

ToolRun& RelayDrives::RunFor(const fs::path& dir) {
  // Indexing the map adds an empty pointer for a new folder. If making the run throws, the entry
  // stays empty and the next call tries again.
  std::unique_ptr<ToolRun>& run = runs_[dir];
  if (!run) {
    run = std::make_unique<ToolRun>(dir);
    run->set_notice_sink(FolderNotices("truv-mail", dir));
  }
  return *run;
}

int RelayPass(const std::vector<fs::path>& drive_dirs, const fs::path& history_dir,
              std::ostream& out, WriteFaultInjector inject_fault) {
  // These runs last for this pass alone; a caller that makes many passes keeps its own and uses
  // the other overload.
  RelayDrives runs;
  return RelayPass(drive_dirs, history_dir, out, runs, std::move(inject_fault));
}

int RelayPass(const std::vector<fs::path>& drive_dirs, const fs::path& history_dir,
              std::ostream& out, RelayDrives& runs, WriteFaultInjector inject_fault) {
  // The drives are checked before the history is made, so a wrong folder leaves no history folder
  // behind. The history holds its lock until this function returns, which covers both taking and
  // delivering.
  std::vector<PlayerDrive> drives = FindDrives(drive_dirs, runs);
  RelayHistory history(history_dir, std::move(inject_fault));
  Relay relay(std::move(drives), history, out);
  relay.ReportUnfinished();
  relay.TakeNewRecords();
  relay.DeliverWaitingRecords();
  return relay.Finish();
}

}  // namespace truv::tools
