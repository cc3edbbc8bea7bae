#pragma once

namespace truv {

struct Game;
struct Table;

// Captures from (MoveRow, MoveCol) for CurrentPlayer: sets CaptureCount and FlipList,
// turns the captured counters; cue 3 and a notice when nothing is captured.
void TestMove(Table& table);
// 0 if CurrentPlayer has a legal move, 1 if none; fills HintList and frames the squares.
int ScanLegalMoves(Table& table);
// Whether any player who takes part and still has counters on the board has a
// legal move, as ScanLegalMoves would find it; when none has, the game is over.
bool AnyPlayerCanMove(const Game& game);

}  // namespace truv
