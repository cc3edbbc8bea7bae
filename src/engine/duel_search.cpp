/*
 * Chooses a move between two players by negamax search with alpha-beta windows, each score seen
 * from the side to move. SearchDuel orders the root moves by seed and, when few squares are empty,
 * tries to solve the game to its end; failing that, it deepens one ply at a time through
 * SearchRoot. Both searchers share one transposition table, which supplies cutoffs and a first
 * move to try. A searcher that overruns its node budget stays aborted and its scores mean nothing,
 * so aborted() must be tested before a score is used.
 */
#include <algorithm>

#include "engine/evaluation.h"
#include "engine/move_order.h"
#include "engine/moves.h"
#include "engine/search.h"

namespace truv::engine {

namespace {

// Larger than any final score, yet negating it or moving it by one still fits an int.
constexpr int kInfinity = 1 << 30;
// The largest std::int8_t, so a solved entry satisfies every depth asked for, while an entry of
// lower depth cannot answer an exact search.
constexpr std::int8_t kExactDepth = 127;
// Below this many empty squares the solver orders by square alone: sorting by
// the opponent's replies costs more than it saves.
constexpr int kSolverSortEmpties = 7;
constexpr int kMobilitySortDepth = 3;
// So few empty squares are solved faster than the table is looked up.
constexpr int kSolverTableEmpties = 5;

struct Duel {
  Bits own = 0;
  Bits opp = 0;
  Bits marks = 0;
};

// The result is seen by the opponent, so own and opp change places. Flipped squares leave the
// marks as well: a captured mark becomes the mover's counter.
Duel AfterMove(const Duel& duel, int square) {
  const Bits flips = Flips(duel.own, duel.opp | duel.marks, square);
  return {duel.opp & ~flips, duel.own | flips | BitOf(square), duel.marks & ~flips};
}

int Final(const Duel& duel) {
  return FinalScore(Count(duel.own) - Count(duel.opp));
}

// Nobody can move, as the game's scan finds it; `own_moves` are the mover's.
bool Blocked(const Duel& duel, Bits own_moves) {
  // own_moves counts only on a board without marks; with marks both seats are scanned afresh.
  if (duel.marks == 0)
    return own_moves == 0 && LegalMoves(duel.opp, duel.own) == 0;
  Position position;
  position.counters = {duel.own, duel.opp, 0, 0};
  position.marks = duel.marks;
  position.taking_part = 0b11;
  return (ScanMoves(position, 0) | ScanMoves(position, 1)) == 0;
}

class DuelSearcher {
 public:
  DuelSearcher(TranspositionTable& table, std::uint64_t node_budget)
      : table_(table), node_budget_(node_budget) {}

  int Search(const Duel& duel, int depth, int alpha, int beta, bool exact);
  void OrderMoves(const Duel& duel, Bits moves, int depth, bool exact, int first,
                  MoveList& list) const;
  bool aborted() const { return aborted_; }
  std::uint64_t nodes() const { return nodes_; }

 private:
  int SearchPass(const Duel& duel, int depth, int alpha, int beta, bool exact);
  // The last ply before the evaluation: no table and no sorting, corners first.
  int SearchFrontier(const Duel& duel, Bits moves, int alpha, int beta);

  TranspositionTable& table_;
  std::uint64_t node_budget_;
  std::uint64_t nodes_ = 0;
  bool aborted_ = false;
};

void DuelSearcher::OrderMoves(const Duel& duel, Bits moves, int depth, bool exact, int first,
                              MoveList& list) const {
  const Bits empty = ~(duel.own | duel.opp | duel.marks);
  const bool by_replies = exact ? Count(empty) > kSolverSortEmpties : depth >= kMobilitySortDepth;
  // A first move from the table needs the keyed list even where replies are not counted.
  if (!by_replies && first < 0) {
    GroupedMoves(moves, empty, list);
    return;
  }
  list.size = 0;
  for (; moves != 0; moves &= moves - 1) {
    const int square = LowestSquare(moves);
    std::int32_t key = SquarePriority(square);
    if (square == first) {
      key = kInfinity;
    } else if (by_replies) {
      const Duel next = AfterMove(duel, square);
      // After the move next.own is the opponent, so this counts the replies: leaving 3 instead of
      // 5 raises the key by 200.
      key -= 100 * Count(LegalMoves(next.own, next.opp | next.marks));
    }
    list.Add(square, key);
  }
  list.Sort();
}

// Passing clears the marks, which may give the mover a move after all; only if it does not does
// the turn change, with the window and score negated. The depth stays the same. This cannot go
// round for ever, since Blocked ends an unmarked board where neither side can move.
int DuelSearcher::SearchPass(const Duel& duel, int depth, int alpha, int beta, bool exact) {
  const Duel cleared{duel.own, duel.opp, 0};
  if (LegalMoves(cleared.own, cleared.opp) != 0)
    return Search(cleared, depth, alpha, beta, exact);
  return -Search({duel.opp, duel.own, 0}, depth, -beta, -alpha, exact);
}

int DuelSearcher::SearchFrontier(const Duel& duel, Bits moves, int alpha, int beta) {
  int best = -kInfinity;
  for (Bits group : {moves & kCorners, moves & ~kCorners}) {
    for (; group != 0; group &= group - 1) {
      const int score = -Search(AfterMove(duel, LowestSquare(group)), 0, -beta, -alpha, false);
      if (aborted_)
        return 0;
      best = std::max(best, score);
      alpha = std::max(alpha, score);
      if (alpha >= beta)
        return best;
    }
  }
  return best;
}

int DuelSearcher::Search(const Duel& duel, int depth, int alpha, int beta, bool exact) {
  // Every call counts, leaves and passes too: a budget of 1000 aborts at call 1001.
  if (++nodes_ > node_budget_) {
    aborted_ = true;
    return 0;
  }
  if (duel.own == 0 || duel.opp == 0)
    return Final(duel);
  const Bits moves = LegalMoves(duel.own, duel.opp | duel.marks);
  // An unmarked board on which the mover has a move cannot be finished, so the dearer test is
  // skipped there.
  if ((moves == 0 || duel.marks != 0) &&
      ((duel.own | duel.opp | duel.marks) == kAllSquares || Blocked(duel, moves)))
    return Final(duel);
  // Comes before the depth test, so the evaluation is given only positions where the side to move
  // has a move.
  if (moves == 0)
    return SearchPass(duel, depth, alpha, beta, exact);
  if (!exact && depth <= 0)
    return EvaluateDuel(duel.own, duel.opp, duel.marks, moves);
  if (!exact && depth == 1)
    return SearchFrontier(duel, moves, alpha, beta);

  const bool use_table = !exact || Count(~(duel.own | duel.opp | duel.marks)) > kSolverTableEmpties;
  const std::uint64_t key = use_table ? HashDuel(duel.own, duel.opp, duel.marks) : 0;
  const std::int8_t stored_depth = exact ? kExactDepth : static_cast<std::int8_t>(depth);
  int first = -1;
  if (const TableEntry* entry = use_table ? table_.Find(key) : nullptr) {
    first = entry->best_square;
    // A shallower entry still supplies the first move, but its score is not used. A bound answers
    // only when it already falls outside the window.
    if (entry->depth >= stored_depth) {
      if (entry->bound == Bound::kExact ||
          (entry->bound == Bound::kLower && entry->score >= beta) ||
          (entry->bound == Bound::kUpper && entry->score <= alpha))
        return entry->score;
    }
  }

  const int original_alpha = alpha;
  MoveList list;
  OrderMoves(duel, moves, depth, exact, first, list);
  int best = -kInfinity;
  int best_square = list.squares[0];
  for (int i = 0; i < list.size; ++i) {
    const Duel next = AfterMove(duel, list.squares[i]);
    int score;
    if (i == 0) {
      score = -Search(next, depth - 1, -beta, -alpha, exact);
    } else {
      // Later moves are first asked only whether they beat alpha. With alpha 50 and beta 200, a
      // reply of 80 is searched again between 80 and 200; one of 40 or 200 needs no second look.
      score = -Search(next, depth - 1, -alpha - 1, -alpha, exact);
      if (score > alpha && score < beta)
        score = -Search(next, depth - 1, -beta, -score, exact);
    }
    if (aborted_)
      return 0;
    if (score > best) {
      best = score;
      best_square = list.squares[i];
      if (score > alpha)
        alpha = score;
      if (alpha >= beta)
        break;
    }
  }
  // Judged against the alpha on entry, as the loop raises alpha. For a window of 10 to 20, a best
  // of 8 is an upper bound, 25 a lower bound and 15 exact.
  Bound bound = Bound::kExact;
  if (best <= original_alpha)
    bound = Bound::kUpper;
  else if (best >= beta)
    bound = Bound::kLower;
  if (use_table)
    table_.Store({key, best, stored_depth, bound, static_cast<std::int8_t>(best_square)});
  return best;
}

// One pass over the root moves; the best move found is put first in `list`.
// Among moves of equal score the earliest in the list is kept.
int SearchRoot(DuelSearcher& searcher, const Duel& duel, MoveList& list, int depth, bool exact) {
  int alpha = -kInfinity;
  int best_index = 0;
  for (int i = 0; i < list.size; ++i) {
    const Duel next = AfterMove(duel, list.squares[i]);
    int score;
    if (i == 0) {
      score = -searcher.Search(next, depth - 1, -kInfinity, kInfinity, exact);
    } else {
      score = -searcher.Search(next, depth - 1, -alpha - 1, -alpha, exact);
      if (score > alpha)
        score = -searcher.Search(next, depth - 1, -kInfinity, -score, exact);
    }
    // Leaves before Promote, so an unfinished pass does not reorder the list.
    if (searcher.aborted())
      return 0;
    if (i == 0 || score > alpha) {
      alpha = score;
      best_index = i;
    }
  }
  list.Promote(best_index);
  return alpha;
}

}  // namespace

std::uint64_t TieBreak(std::uint64_t seed, std::uint64_t position_key, int square) {
  return HashDuel(seed, position_key, static_cast<Bits>(square));
}

SearchOutcome SearchDuel(const Position& position, const SearchLimits& limits, std::uint64_t seed,
                         TranspositionTable& table) {
  const int mover = position.to_move;
  const int other = NextSeat(position, mover);
  const Duel root{position.counters[mover], position.counters[other], position.marks};
  const Bits moves = LegalMoves(root.own, root.opp | root.marks);
  SearchOutcome outcome;
  if (moves == 0)
    return outcome;

  // Entries from earlier searches must not influence this choice.
  table.Clear();
  MoveList list = SeededOrder(moves, seed, HashDuel(root.own, root.opp, root.marks));
  // Gives a legal move to play even if the first pass is aborted.
  outcome.square = list.squares[0];

  const int empties = Count(~(root.own | root.opp | root.marks));
  std::uint64_t solver_nodes = 0;
  if (empties <= limits.exact_empties) {
    // The solver may use half the budget; if it aborts, what it spent is taken off the deepening
    // search's share. Its finished entries stay in the table and can still answer there.
    DuelSearcher solver(table, limits.node_budget / 2);
    MoveList solved = list;
    const int score = SearchRoot(solver, root, solved, empties, true);
    if (!solver.aborted())
      return {solved.squares[0], score, empties, true, solver.nodes()};
    solver_nodes = solver.nodes();
  }
  DuelSearcher searcher(table, limits.node_budget - solver_nodes);
  for (int depth = 1; depth <= limits.max_depth; ++depth) {
    MoveList searched = list;
    const int score = SearchRoot(searcher, root, searched, depth, false);
    if (searcher.aborted())
      break;
    // Only a finished depth is kept, and its best move leads the next one.
    list = searched;
    outcome.square = list.squares[0];
    outcome.score = score;
    outcome.depth = depth;
    // Evaluations are clamped to 50000, so a score this high comes from finished games; deepening
    // stops even if a bigger win might exist.
    if (score >= kWinScore)
      break;
  }
  outcome.nodes = solver_nodes + searcher.nodes();
  return outcome;
}

}  // namespace truv::engine
