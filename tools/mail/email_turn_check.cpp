#include "mail/email_turn_check.h"

#include <algorithm>
#include <set>

#include "common/dos_bytes.h"
#include "game/board.h"
#include "game/rules.h"
#include "mail/exchange_records.h"
#include "mail/game_view.h"
#include "mail/send_turn.h"

namespace truv::tools {

namespace {

// At most one turn of each of four players lies between two boards a player knows.
constexpr int kDeepestSearch = 4;
constexpr int kSquares = 64;

struct KnownGame {
  GameView view;
  std::int64_t counter = 0;
  int last_mover = 0;
};

std::int64_t CounterOf(const GameView& view) {
  return ReadNumber(view.move_counter);
}

// The slot of the player who made the turn the text records: the sender of its messages.
int MoverOf(const GameView& view) {
  return view.messages.empty() ? 0 : view.SlotOf(view.messages.front().sender);
}

bool Ended(const Game& game) {
  int players = 0;
  int counters = 0;
  for (int slot = 1; slot <= 4; ++slot)
    players += PlayerHasCounters(game, slot) ? 1 : 0;
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col)
      counters += CellValue(CellAt(game, row, col)) >= 1 ? 1 : 0;
  }
  return players <= 1 || counters == kSquares;
}

bool SameBoard(const Game& game, const GameView& view) {
  for (int row = 1; row <= 8; ++row) {
    for (int col = 1; col <= 8; ++col) {
      if (CellAt(game, row, col) != view.board_rows[row][static_cast<std::size_t>(col - 1)])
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

// The squares where the mover may place a counter, each once, in the game's order.
std::vector<MovePosition> LegalSquares(Run& run, const Game& game, int mover) {
  run.game = game;
  run.game.CurrentPlayer = mover;
  std::vector<MovePosition> squares;
  if (ScanLegalMoves(run) == 1)
    return squares;
  for (const Square& hint : run.game.HintList) {
    const MovePosition square{hint.row, hint.col};
    if (std::find(squares.begin(), squares.end(), square) == squares.end())
      squares.push_back(square);
  }
  return squares;
}

TurnStep Play(Run& run, const Game& game, int mover, const MovePosition& square) {
  run.game = game;
  run.game.CurrentPlayer = mover;
  run.game.MoveRow = square.row;
  run.game.MoveCol = square.col;
  TestMove(run);
  SetCell(run.game, square.row, square.col, static_cast<char>('0' + mover));
  ++run.game.CounterCount;
  TurnStep step;
  step.mover = mover;
  step.placed = square;
  for (const Square& flipped : run.game.FlipList)
    step.turned.push_back({flipped.row, flipped.col});
  step.after = run.game;
  return step;
}

// Whether the step is the turn the text records: its board, marks and ending.
std::string Mismatch(const TurnStep& step, const GameView& target) {
  if (!SameBoard(step.after, target))
    return "board";
  if (step.pass) {
    if (!target.PassedLastTurn() || target.last_move.size() != 1)
      return "marks";
  } else {
    std::vector<MovePosition> marks = {step.placed};
    marks.insert(marks.end(), step.turned.begin(), step.turned.end());
    if (target.PassedLastTurn() || marks != target.last_move)
      return "marks";
  }
  const bool ends = Ended(step.after);
  if (ends != (target.turn_letter == "R"))
    return "ending";
  return {};
}

// Looks for the turns from the known board to the target: each player in turn makes
// a legal move or, having none, passes; the last turn is the sender's.
class TurnSearch {
 public:
  TurnSearch(Run& run, const GameView& target, int sender)
      : run_(run), target_(target), sender_(sender) {}

  bool Find(const Game& game, int last_mover, int turns) {
    const int mover = NextPlayer(game, last_mover);
    if (turns == 1 && mover != sender_) {
      wrong_movers_.insert(mover);
      return false;
    }
    std::vector<TurnStep> choices;
    for (const MovePosition& square : LegalSquares(run_, game, mover))
      choices.push_back(Play(run_, game, mover, square));
    if (choices.empty()) {
      TurnStep pass;
      pass.mover = mover;
      pass.pass = true;
      pass.after = game;
      choices.push_back(pass);
    }
    for (TurnStep& step : choices) {
      if (turns == 1) {
        const std::string mismatch = Mismatch(step, target_);
        if (mismatch.empty()) {
          path_.push_back(std::move(step));
          return true;
        }
        mismatches_.insert(mismatch);
        continue;
      }
      if (Ended(step.after))
        continue;
      if (Find(step.after, mover, turns - 1)) {
        path_.insert(path_.begin(), std::move(step));
        return true;
      }
    }
    return false;
  }

  std::vector<TurnStep>& path() { return path_; }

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
  Run& run_;
  const GameView& target_;
  int sender_;
  std::vector<TurnStep> path_;
  std::set<std::string> mismatches_;
  std::set<int> wrong_movers_;
};

bool CountsAsKnown(const MailRecord& record) {
  if (record.kind == MailRecord::Kind::kSent)
    return true;
  return record.state == MailRecord::State::kWaiting ||
         record.state == MailRecord::State::kAccepted ||
         record.state == MailRecord::State::kDelivered;
}

std::optional<KnownGame> LastKnown(ToolRun& tool, const MailHistory& history,
                                   const std::string& game_id, int ignore) {
  std::optional<KnownGame> known;
  for (const MailRecord& record : history.records()) {
    if (record.number == ignore || record.record.empty() || !CountsAsKnown(record))
      continue;
    GameView view = ReadGameView(tool, GameTextOf(record.record));
    if (view.game_id != game_id)
      continue;
    const std::int64_t counter = CounterOf(view);
    if (!known || counter >= known->counter) {
      const int mover = MoverOf(view);
      known = KnownGame{std::move(view), counter, mover};
    }
  }
  return known;
}

// A game nobody has moved in yet: the starting counters, slot 1 to move.
KnownGame StartOf(const GameView& target) {
  KnownGame start;
  start.view = target;
  Game& game = start.view.game;
  ClearBoard(game);
  SetStartLayout(game, static_cast<int>(target.players.size()));
  start.counter = 0;
  start.last_mover = static_cast<int>(target.players.size());
  return start;
}

std::string ReceivedBefore(ToolRun& tool, const MailHistory& history, const GameView& target,
                           const std::string& record, int ignore) {
  for (const MailRecord& old : history.records()) {
    if (old.number == ignore || old.kind != MailRecord::Kind::kReceived || old.record.empty() ||
        old.state == MailRecord::State::kHeld || old.state == MailRecord::State::kRefused)
      continue;
    if (old.record == record)
      return "the same turn was received before (#" + std::to_string(old.number) + ")";
    const GameView view = ReadGameView(tool, GameTextOf(old.record));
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
  if (mover != 0 && mover != target.SlotOf(sender))
    return "the turn says it was made by " + NameOf(target, mover) + ", but it comes from " +
           Quoted(sender);
  const char flag = OutModeFlag(record);
  if (flag != 'P' && flag != 'R')
    return "the record is not a turn (its mode letter is not P or R)";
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

TurnCheck CheckTurn(ToolRun& tool, const MailHistory& history, const std::string& record,
                    const std::string& sender, const std::string& local, int ignore) {
  TurnCheck check;
  const GameView target = ReadGameView(tool, GameTextOf(record));
  check.problem = CheckHeader(target, record, sender, local);
  if (!check.trusted())
    return check;
  check.problem = ReceivedBefore(tool, history, target, record, ignore);
  if (!check.trusted())
    return check;
  const std::optional<KnownGame> last = LastKnown(tool, history, target.game_id, ignore);
  const KnownGame known = last ? *last : StartOf(target);
  if (PlayerNames(known.view) != PlayerNames(target)) {
    check.problem =
        "the players of game " + Printable(target.game_id) + " are not the ones " + "known here";
    return check;
  }
  const bool ends = target.turn_letter == "R";
  const std::int64_t turns = CounterOf(target) - known.counter + (ends ? 1 : 0);
  if (turns < 1) {
    check.problem = "move " + Printable(target.move_counter) + " is not after move " +
                    std::to_string(known.counter) + ", the last of game " +
                    Printable(target.game_id) + " known here";
    return check;
  }
  if (turns > kDeepestSearch) {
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
  TurnSearch search(tool.run(), target, target.SlotOf(sender));
  if (!search.Find(known.view.game, known.last_mover, static_cast<int>(turns))) {
    check.problem = search.Failure();
    return check;
  }
  check.steps = std::move(search.path());
  return check;
}

}  // namespace truv::tools
