#pragma once

#include "engine/bits.h"
#include "engine/position.h"

namespace truv::engine {

// Scores of finished games lie beyond every evaluation: a win is worth more than
// any position, and a bigger win more than a smaller one.
constexpr int kWinScore = 100000;
constexpr int kEvaluationLimit = 50000;

// The counter difference of a finished game, turned into a score.
int FinalScore(int counter_difference);

// A position of two players seen by the side to move (`own`, whose legal moves
// are `own_moves`); marked squares are held by neither. Positive is good for
// the side to move.
int EvaluateDuel(Bits own, Bits opp, Bits marks, Bits own_moves);

// A table of three or four players seen by one seat, against the strongest of
// the others.
int EvaluateTable(const Position& position, int seat);
// A finished table seen by one seat: its counters against the best other seat's.
int FinalTableScore(const Position& position, int seat);

// How many of the counters on the edges no move can turn any more: those on
// full edges and runs along an edge that start at an own corner.
int StableEdgeCount(Bits own, Bits occupied);

}  // namespace truv::engine
