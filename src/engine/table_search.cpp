#include <algorithm>

#include "engine/evaluation.h"
#include "engine/move_order.h"
#include "engine/moves.h"
#include "engine/search.h"

namespace truv::engine {

namespace {

constexpr int kInfinity = 1 << 30;

std::uint64_t HashTable(const Position& position) {
  return HashDuel(position.counters[0] ^ (position.counters[2] << 1),
                  position.counters[1] ^ (position.counters[3] << 1),
                  position.marks ^ static_cast<Bits>(position.to_move));
}

bool Finished(const Position& position) {
  int players_on_board = 0;
  for (const Bits counters : position.counters)
    players_on_board += counters != 0;
  return players_on_board == 1 || position.Occupied() == kAllSquares;
}

MoveList ByPriority(Bits moves) {
  MoveList list;
  for (; moves != 0; moves &= moves - 1) {
    const int square = LowestSquare(moves);
    list.Add(square, SquarePriority(square));
  }
  list.Sort();
  return list;
}

// The move that a seat the best-reply search does not look into is taken to
// play: the one that turns the most counters, the better square on a tie.
// Letting such seats pass instead leaves boards that no game reaches.
int LikelyMove(const Position& position) {
  int likely = kPass;
  int likely_key = 0;
  for (Bits moves = LegalMoves(position); moves != 0; moves &= moves - 1) {
    const int square = LowestSquare(moves);
    constexpr int kPriorityRange = 256;
    const int key = Count(Flips(position.Own(), position.Others(), square)) * kPriorityRange +
                    SquarePriority(square);
    if (likely == kPass || key > likely_key) {
      likely = square;
      likely_key = key;
    }
  }
  return likely;
}

void PlayLikelyMove(Position& position, int seat) {
  if (!position.InPlay(seat))
    return;
  position.to_move = seat;
  if (const int square = LikelyMove(position); square != kPass)
    PlayMove(position, square);
}

// Searches a table for the seat `root`. Paranoid: each ply is the turn of the
// seat to move, the others minimise. Best reply: after each move of the root
// seat, the single best reply of any one other seat while the rest play their
// likely moves in turn, then the root seat again.
class TableSearcher {
 public:
  TableSearcher(int root, TableStrategy strategy, std::uint64_t node_budget)
      : root_(root), strategy_(strategy), node_budget_(node_budget) {}

  int Search(const Position& position, int depth, int alpha, int beta);
  bool aborted() const { return aborted_; }
  std::uint64_t nodes() const { return nodes_; }

 private:
  int Leaf(const Position& position) const;
  // The root seat maximises, every other seat minimises.
  int SearchMoves(const Position& position, Bits moves, int depth, int alpha, int beta);
  int MinimiseBestReply(const Position& position, int depth, int alpha, int beta);
  int AfterPass(const Position& position, int depth, int alpha, int beta);

  int root_;
  TableStrategy strategy_;
  std::uint64_t node_budget_;
  std::uint64_t nodes_ = 0;
  bool aborted_ = false;
};

int TableSearcher::Leaf(const Position& position) const {
  return EvaluateTable(position, root_);
}

int TableSearcher::Search(const Position& position, int depth, int alpha, int beta) {
  if (++nodes_ > node_budget_) {
    aborted_ = true;
    return 0;
  }
  if (Finished(position))
    return FinalTableScore(position, root_);
  if (position.to_move != root_ && strategy_ == TableStrategy::kBestReply)
    return MinimiseBestReply(position, depth, alpha, beta);
  const Bits moves = LegalMoves(position);
  if ((moves == 0 || position.marks != 0) && EndOf(position) == GameEnd::kBlocked)
    return FinalTableScore(position, root_);
  if (moves == 0)
    return AfterPass(position, depth, alpha, beta);
  if (depth <= 0)
    return Leaf(position);
  return SearchMoves(position, moves, depth, alpha, beta);
}

int TableSearcher::AfterPass(const Position& position, int depth, int alpha, int beta) {
  Position passed = position;
  PlayPass(passed);
  if (strategy_ == TableStrategy::kBestReply && passed.to_move != root_ &&
      position.to_move == root_)
    return MinimiseBestReply(passed, depth - 1, alpha, beta);
  return Search(passed, depth, alpha, beta);
}

int TableSearcher::SearchMoves(const Position& position, Bits moves, int depth, int alpha,
                               int beta) {
  const bool maximise = position.to_move == root_;
  const MoveList list = ByPriority(moves);
  int best = maximise ? -kInfinity : kInfinity;
  for (int i = 0; i < list.size && alpha < beta; ++i) {
    Position next = position;
    PlayMove(next, list.squares[i]);
    const int score = Search(next, depth - 1, alpha, beta);
    if (aborted_)
      return 0;
    if (maximise) {
      best = std::max(best, score);
      alpha = std::max(alpha, score);
    } else {
      best = std::min(best, score);
      beta = std::min(beta, score);
    }
  }
  return best;
}

// Each other seat in play may be the one to answer, the others moving before
// and after it in turn; then the root seat moves. When none of them can move,
// the root seat moves again.
int TableSearcher::MinimiseBestReply(const Position& position, int depth, int alpha, int beta) {
  if (depth <= 0)
    return Leaf(position);
  int best = kInfinity;
  bool any_reply = false;
  Position before = position;
  for (int seat = position.to_move; seat != root_ && alpha < beta;
       seat = (seat + 1) % kMaxPlayers) {
    if (!before.InPlay(seat))
      continue;
    Position mover = before;
    mover.to_move = seat;
    const MoveList list = ByPriority(LegalMoves(mover));
    for (int i = 0; i < list.size && alpha < beta; ++i) {
      any_reply = true;
      Position next = mover;
      PlayMove(next, list.squares[i]);
      for (int later = (seat + 1) % kMaxPlayers; later != root_; later = (later + 1) % kMaxPlayers)
        PlayLikelyMove(next, later);
      next.to_move = root_;
      const int score = Search(next, depth - 1, alpha, beta);
      if (aborted_)
        return 0;
      best = std::min(best, score);
      beta = std::min(beta, score);
    }
    PlayLikelyMove(before, seat);
  }
  if (any_reply)
    return best;
  Position back = position;
  back.to_move = root_;
  if (LegalMoves(back) == 0)
    return FinalTableScore(position, root_);
  return Search(back, depth, alpha, beta);
}

}  // namespace

SearchOutcome SearchTable(const Position& position, const SearchLimits& limits, std::uint64_t seed,
                          TableStrategy strategy) {
  const Bits moves = LegalMoves(position);
  SearchOutcome outcome;
  if (moves == 0)
    return outcome;
  MoveList list = SeededOrder(moves, seed, HashTable(position));
  outcome.square = list.squares[0];

  TableSearcher searcher(position.to_move, strategy, limits.node_budget);
  for (int depth = 1; depth <= limits.max_depth; ++depth) {
    int alpha = -kInfinity;
    int best_index = 0;
    for (int i = 0; i < list.size; ++i) {
      Position next = position;
      PlayMove(next, list.squares[i]);
      const int score = searcher.Search(next, depth - 1, alpha, kInfinity);
      if (searcher.aborted())
        break;
      if (i == 0 || score > alpha) {
        alpha = score;
        best_index = i;
      }
    }
    if (searcher.aborted())
      break;
    list.Promote(best_index);
    outcome.square = list.squares[0];
    outcome.score = alpha;
    outcome.depth = depth;
    if (alpha >= kWinScore)
      break;
  }
  outcome.nodes = searcher.nodes();
  return outcome;
}

}  // namespace truv::engine
