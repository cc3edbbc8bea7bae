/*
 * Decides whether a received turn fits what this player's history holds of the game, and works out
 * the turns that lead to it. CheckTurn tests the text alone, then the header, then for duplicates,
 * and only then takes the latest known board, or the starting counters when there is none. From
 * there TurnSearch goes depth first through the legal moves until a chain ends on the received
 * board. The problem text carries the verdict from stage to stage: while it is empty the turn
 * counts as trusted, and the steps are filled in only for a chain that was found.
 */
#include "tools/mail/email_turn_check.h"

#include <algorithm>
#include <set>

#include "game/board.h"
#include "game/game_state.h"
#include "rules/board.h"
#include "rules/capture.h"
#include "rules/game_end.h"
#include "rules/legal_moves.h"
#include "tools/common/dos_bytes.h"
#include "tools/mail/exchange_records.h"
#include "tools/mail/game_view.h"
#include "tools/mail/turn_check.h"

namespace truv::tools {

namespace {

// At most one turn of each of four players lies between two boards a player knows.
constexpr int kDeepestSearch = 4;

// The position a search starts from: the board inside view, the move number reached, and the last
// mover, from whom NextMover finds whose turn follows.
struct KnownGame {
  GameView view;
  std::int64_t counter = 0;
  int last_mover = 0;
  std::string text;  // empty for the starting counters
};

std::int64_t MoveNumberOf(const GameView& view) {
  return ReadNumber(view.move_counter);
}

// The slot of the player who made the turn the text records: the sender of its messages.
int MoverOf(const GameView& view) {
  // Slots count from 1, so 0 stands for nobody.
  return view.messages.empty() ? 0 : view.SlotOf(view.messages.front().sender);
}

// How a board leaves the game: decided (a full board or a sole player), blocked
// (nobody left on it can move) or open.
enum class BoardEnd { kOpen, kBlocked, kDecided };

// Counts the counters of all slots but collects as possible movers only players who take part and
// still have a counter on the board.
BoardEnd EndOf(const Board& board, const TakingPartTable& taking_part) {
  int counters = 0;
  std::vector<int> on_board;
  const CounterCounts counts = CountCounters(board);
  for (int slot = 1; slot <= kPlayerSlotCount; ++slot) {
    const int own = counts[static_cast<std::size_t>(slot)];
    counters += own;
    if (taking_part[static_cast<std::size_t>(slot)] == 1 && own > 0)
      on_board.push_back(slot);
  }
  // Tested before mobility, because a full board leaves nobody a move either and would otherwise
  // pass for blocked.
  if (SoleRemainingPlayer(board) != 0 || counters == kSquareCount)
    return BoardEnd::kDecided;
  return AnyCanMove(board, on_board) ? BoardEnd::kOpen : BoardEnd::kBlocked;
}

bool SameBoard(const Board& board, const GameView& view) {
  for (int row = 1; row <= kBoardSide; ++row) {
    for (int col = 1; col <= kBoardSide; ++col) {
      // Rows and columns count from 1, but each row of the view is a string, so column 1 is its
      // character 0.
      if (board.At(row, col) != view.board_rows[row][static_cast<std::size_t>(col - 1)])
        return false;
    }
  }
  return true;
}

std::vector<std::string> PlayerNames(const GameView& view) {
  std::vector<std::string> names;
  for (const GameView::Player& player : view.players)
    names.push_back(player.name);
  return names;
}

std::string NameOf(const GameView& view, int slot) {
  return slot >= 1 && static_cast<std::size_t>(slot) <= view.players.size()
             ? Quoted(view.players[static_cast<std::size_t>(slot - 1)].name)
             : "nobody";
}

TurnStep Play(const Board& board, int mover, const Square& square) {
  TurnStep step;
  step.mover = mover;
  step.placed = {square.row, square.col};
  step.after = board;
  // Works on the copy in step.after, so the caller's board stays as it was for the next choice.
  // The flips keep the order returned here, and Mismatch relies on that order.
  const Capture capture = CaptureFrom(step.after, mover, square.row, square.col);
  step.after.Set(square.row, square.col, ::truv::CounterOf(mover));
  for (const Square& flipped : capture.flips)
    step.turned.push_back({flipped.row, flipped.col});
  return step;
}

// Every turn the mover may make: each legal square, or a pass when there is none.
std::vector<TurnStep> Choices(const Board& board, int mover) {
  // The scan gets its own copy, so nothing it does can reach the board from which each choice is
  // played.
  Board scanned = board;
  std::vector<TurnStep> choices;
  for (const Square& square : FindLegalMoves(scanned, mover).squares)
    choices.push_back(Play(board, mover, square));
  if (choices.empty()) {
    TurnStep pass;
    pass.mover = mover;
    pass.pass = true;
    pass.after = board;
    choices.push_back(pass);
  }
  return choices;
}

// Whether the step is the turn the text records: its board, marks and ending. A
// blocked board may go on (older copies ask the mover to pass) or end, and the end
// the game writes for it places nothing and says no pass.
std::string Mismatch(const TurnStep& step, const GameView& target, BoardEnd end) {
  // The tests run from board to marks to ending, and the first that fails is returned. "marks"
  // thus implies that the board was right, and "ending" that the marks were right too; Failure
  // builds on this.
  if (!SameBoard(step.after, target))
    return "board";
  const bool ends = target.turn_letter == "R";
  if (step.pass) {
    // An end written for a blocked board needs no pass mark and may hold no last-move entry or
    // one. Any other pass needs the pass mark and exactly one entry.
    const bool blocked_end = ends && end == BoardEnd::kBlocked && target.last_move.size() <= 1;
    if (!blocked_end && (!target.PassedLastTurn() || target.last_move.size() != 1))
      return "marks";
  } else {
    // The comparison is exact in length and order, placed counter first: a move to row 4, column 3
    // that turns row 4, column 4 must be recorded as just those two squares in that order.
    std::vector<MovePosition> marks = {step.placed};
    marks.insert(marks.end(), step.turned.begin(), step.turned.end());
    if (target.PassedLastTurn() || marks != target.last_move)
      return "marks";
  }
  // A decided board requires the letter R and an open one forbids it; a blocked board accepts
  // either.
  if (end != BoardEnd::kBlocked && ends != (end == BoardEnd::kDecided))
    return "ending";
  return {};
}

// Looks for the turns from the known board to the target: each player in turn makes
// a legal move or, having none, passes; the last turn is the sender's.
class TurnSearch {
 public:
  // The target is kept by reference and must outlive the search.
  TurnSearch(const GameView& target, int sender) : target_(target), sender_(sender) {
    for (int slot = 1; slot <= kPlayerSlotCount; ++slot)
      taking_part_[static_cast<std::size_t>(slot)] = target.game.TakingPart[slot];
  }

  // Tries each choice of the player to move and calls itself with one turn less; only the last
  // turn is compared with the target. The path is built from its end as the calls return: for
  // three turns it holds the third, then the second and third, then all three.
  bool Find(const Board& board, int last_mover, int turns) {
    const int mover = NextMover(board, taking_part_, last_mover);
    // The record proves only who made the last turn, so earlier movers follow from the board
    // alone. A wrong last mover ends the branch and is kept for the failure message.
    if (turns == 1 && mover != sender_) {
      wrong_movers_.insert(mover);
      return false;
    }
    for (TurnStep& step : Choices(board, mover)) {
      if (turns == 1) {
        const std::string mismatch = Mismatch(step, target_, EndOf(step.after, taking_part_));
        if (mismatch.empty()) {
          path_.push_back(std::move(step));
          return true;
        }
        mismatches_.insert(mismatch);
        continue;
      }
      // Another turn can follow only an open board, so a branch that blocks or decides the game
      // too early is dropped.
      if (EndOf(step.after, taking_part_) != BoardEnd::kOpen)
        continue;
      if (Find(step.after, mover, turns - 1)) {
        path_.insert(path_.begin(), std::move(step));
        return true;
      }
    }
    return false;
  }

  std::vector<TurnStep>& path() { return path_; }

  // Meaningful only after Find has returned false. The wrong mover is blamed only when no branch
  // got as far as comparing a board.
  std::string Failure() const {
    if (mismatches_.empty() && !wrong_movers_.empty()) {
      std::string movers;
      for (const int mover : wrong_movers_)
        movers += (movers.empty() ? "" : " or ") + NameOf(target_, mover);
      return "it was not " + NameOf(target_, sender_) + "'s turn but " + movers + "'s";
    }
    // A board that some move reaches tells more than the boards all the others miss.
    if (mismatches_.count("marks"))
      return "the last-move marks do not match the move that leads to the board";
    if (mismatches_.count("ending"))
      return "the turn letter does not match the board (a game that ended goes on, or the "
             "other way round)";
    return "the board does not follow from the last board known here by a legal move or "
           "forced pass of each player in turn";
  }

 private:
  const GameView& target_;
  int sender_;
  TakingPartTable taking_part_{};
  std::vector<TurnStep> path_;
  // Gathered over all branches, so one near miss is still known after many plain misses.
  std::set<std::string> mismatches_;
  std::set<int> wrong_movers_;
};

// A turn sent from here always counts. A received one counts while waiting, accepted or delivered,
// so a held or refused turn cannot shift the board that later turns are measured against.
bool CountsAsKnown(const MailRecord& record) {
  if (record.kind == MailRecord::Kind::kSent)
    return true;
  return record.state == MailRecord::State::kWaiting ||
         record.state == MailRecord::State::kAccepted ||
         record.state == MailRecord::State::kDelivered;
}

std::optional<KnownGame> LastKnown(const MailHistory& history, const std::string& game_id,
                                   int ignore) {
  std::optional<KnownGame> known;
  for (const MailRecord& record : history.records()) {
    if (record.number == ignore || record.record.empty() || !CountsAsKnown(record))
      continue;
    std::string text = GameTextOf(record.record);
    GameView view = ReadGameView(text);
    if (view.game_id != game_id)
      continue;
    const std::int64_t counter = MoveNumberOf(view);
    // On equal numbers the later record wins: with moves 5, 7 and 7 the third is kept. This
    // matters because a turn that ends the game can carry the same number as the turn before it.
    if (!known || counter >= known->counter) {
      // Must be read before the view is moved into the result on the next line.
      const int mover = MoverOf(view);
      known = KnownGame{std::move(view), counter, mover, std::move(text)};
    }
  }
  return known;
}

// A game nobody has moved in yet: the starting counters, slot 1 to move.
KnownGame StartOf(const GameView& target) {
  KnownGame start;
  // Starts as a copy of the target, so players and game settings carry over and only the board is
  // replaced.
  start.view = target;
  Game& game = start.view.game;
  ClearBoard(game);
  SetStartLayout(game, static_cast<int>(target.players.size()));
  start.counter = 0;
  // Naming the last slot as the last mover makes slot 1 next: with three players, slot 1 follows
  // slot 3.
  start.last_mover = static_cast<int>(target.players.size());
  return start;
}

std::string ReceivedBefore(const MailHistory& history, const GameView& target,
                           const std::string& record, int ignore) {
  for (const MailRecord& old : history.records()) {
    // Held and refused turns are passed over, so the same turn may arrive again and be checked
    // afresh.
    if (old.number == ignore || old.kind != MailRecord::Kind::kReceived || old.record.empty() ||
        old.state == MailRecord::State::kHeld || old.state == MailRecord::State::kRefused)
      continue;
    if (old.record == record)
      return "the same turn was received before (#" + std::to_string(old.number) + ")";
    const GameView view = ReadGameView(GameTextOf(old.record));
    // Catches a repeat whose bytes differ. The turn letter is compared too, since a move and the
    // game's end may share a move number.
    if (view.game_id == target.game_id && view.move_counter == target.move_counter &&
        view.turn_letter == target.turn_letter)
      return "move " + Printable(target.move_counter) + " of game " + Printable(target.game_id) +
             " was received before (#" + std::to_string(old.number) + ")";
  }
  return {};
}

std::string CheckHeader(const GameView& target, const std::string& record,
                        const std::string& sender, const std::string& local) {
  if (target.players.empty() || target.game_id.empty())
    return "the record holds no game";
  if (target.SlotOf(local) == 0)
    return "game " + Printable(target.game_id) + " is not one " + Quoted(local) + " is in";
  if (target.SlotOf(sender) == 0)
    return "the sender " + Quoted(sender) + " is not a player of game " + Printable(target.game_id);
  const int mover = MoverOf(target);
  // A text that names no mover passes here; the search then tests the sender against the player
  // whose turn it was.
  if (mover != 0 && mover != target.SlotOf(sender))
    return "the turn says it was made by " + NameOf(target, mover) + ", but it comes from " +
           Quoted(sender);
  const char flag = OutModeFlag(record);
  if (flag != 'P' && flag != 'R')
    return "the record is not a turn (its mode letter is not P or R)";
  // Only a turn that goes on is tied to one next player; an R turn skips this test.
  if (flag == 'P' && TrimRight(OutNextPlayerName(record)) != local)
    return "the turn is for " + Quoted(TrimRight(OutNextPlayerName(record))) + ", not for " +
           Quoted(local);
  if (std::string(1, flag) != target.turn_letter)
    return "the mode letter and the game's turn letter differ";
  return {};
}

}  // namespace

std::string GameTextOf(const std::string& record) {
  return std::string(WithoutTrailingFill(OutGameText(record)));
}

// Falls back when the text has no message or its first sender is not a player; otherwise the slot,
// counted from 1, is turned into an index.
std::string MoverNameOf(const std::string& record, const std::string& fallback) {
  const GameView view = ReadGameView(GameTextOf(record));
  const int mover = MoverOf(view);
  return mover == 0 ? fallback : view.players[static_cast<std::size_t>(mover - 1)].name;
}

std::string DeliveredRecordOf(const MailRecord& received) {
  return MakeInRecord("", MoverNameOf(received.record, received.player),
                      GameTextOf(received.record));
}

// The number in ignore matters when the turn is already in the history: without it, the turn would
// be found as its own duplicate and as the last known board.
TurnCheck CheckTurn(const MailHistory& history, const std::string& record,
                    const std::string& sender, const std::string& local, int ignore) {
  TurnCheck check;
  const std::string text = GameTextOf(record);
  // Without an earlier text to compare, this judges the turn's text on its own.
  if (const std::optional<std::string> refusal = TurnRefusal(std::nullopt, text)) {
    check.problem = *refusal;
    return check;
  }
  const GameView target = ReadGameView(text);
  check.problem = CheckHeader(target, record, sender, local);
  if (!check.trusted())
    return check;
  check.problem = ReceivedBefore(history, target, record, ignore);
  if (!check.trusted())
    return check;
  const std::optional<KnownGame> last = LastKnown(history, target.game_id, ignore);
  const KnownGame known = last ? *last : StartOf(target);
  check.known_move = known.counter;
  if (PlayerNames(known.view) != PlayerNames(target)) {
    check.problem =
        "the players of game " + Printable(target.game_id) + " are not the ones " + "known here";
    return check;
  }
  const bool ends = target.turn_letter == "R";
  // An ending turn does not raise the move number, hence the extra one. With move 12 known, a P
  // turn numbered 13 is one turn on, and so is an R turn numbered 12.
  const std::int64_t turns = MoveNumberOf(target) - known.counter + (ends ? 1 : 0);
  if (turns < 1) {
    check.problem = "move " + Printable(target.move_counter) + " is not after move " +
                    std::to_string(known.counter) + ", the last of game " +
                    Printable(target.game_id) + " known here";
    return check;
  }
  // The number of boards multiplies with each turn, so the search stops at four.
  if (turns > kDeepestSearch) {
    // An end that lies further off is accepted with a note and no steps, but only if the history
    // holds a real board of the game. With move 3 known, an R turn numbered 8 is six turns on and
    // takes this path; a P turn numbered 8 is refused.
    if (ends && last) {
      check.notes.push_back("the game's end comes " + std::to_string(turns) +
                            " turns after the last board known here: only its players and "
                            "move number are checked");
      return check;
    }
    check.problem = "move " + Printable(target.move_counter) + " comes " + std::to_string(turns) +
                    " turns after the last board of game " + Printable(target.game_id) +
                    " known here (move " + std::to_string(known.counter) + "): turns are missing";
    return check;
  }
  TurnSearch search(target, target.SlotOf(sender));
  const bool found =
      search.Find(BoardOf(known.view.game), known.last_mover, static_cast<int>(turns));
  // A turn right after a board known here must pass the relay's rule too; its
  // reasons name the fault more closely. Either way the turns found are the proof.
  if (turns == 1 && !known.text.empty()) {
    // Set before the search's own failure text, which is used only if this rule had no objection.
    if (const std::optional<std::string> refusal = TurnRefusal(known.text, text))
      check.problem = *refusal;
  }
  if (check.trusted() && !found)
    check.problem = search.Failure();
  if (check.trusted())
    check.steps = std::move(search.path());
  return check;
}

}  // namespace truv::tools
