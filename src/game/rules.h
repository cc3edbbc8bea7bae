#pragma once

namespace truv {

struct Run;

// Captures from (MoveRow, MoveCol) for CurrentPlayer: sets CaptureCount and FlipList,
// turns the captured counters; cue 3 and a notice when nothing is captured.
void TestMove(Run& run);
// 0 if CurrentPlayer has a legal move, 1 if none; fills HintList and frames the squares.
int ScanLegalMoves(Run& run);

}  // namespace truv
