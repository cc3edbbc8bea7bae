// The engine against the game's own board rules: a position built from the
// input (2 to 4 players, any seats taking part, counters and marked squares
// anywhere), then a game played from it by both, with moves and passes drawn
// from the input. At every position the two must agree on the legal squares
// (with the marks standing, and as the scan finds them), the squares a move
// turns, the next player, the passes and the end of the game.
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/moves.h"
#include "engine/position.h"
#include "rules/board.h"
#include "rules/capture.h"
#include "rules/game_end.h"
#include "rules/legal_moves.h"

namespace truv::fuzz {
namespace {

using engine::BitOf;
using engine::Bits;
using engine::Position;
using engine::SquareOf;

// Positions compared, reported when the process ends.
struct Tally {
  std::uint64_t positions = 0;
  ~Tally() {
    std::fprintf(stderr, "engine_rules: %llu positions agreed\n",
                 static_cast<unsigned long long>(positions));
  }
};
Tally tally;

void Require(bool holds, const char* what) {
  if (holds)
    return;
  std::fprintf(stderr, "fuzz finding: engine and rules differ: %s\n", what);
  std::abort();
}

struct Table {
  Board board;
  TakingPartTable taking_part{};
  int mover = 1;
};

char CellOf(std::uint8_t byte, int players) {
  const int kind = byte % 16;
  if (kind < 7)
    return kEmptyCell;
  if (kind == 15)
    return '5';
  return CounterOf(1 + kind % players);
}

Bits AsBits(const std::vector<Square>& squares) {
  Bits bits = 0;
  for (const Square& square : squares)
    bits |= BitOf(SquareOf(square.row, square.col));
  return bits;
}

// The engine's view of the game's board.
Position ToPosition(const Table& table) {
  Position position;
  for (int row = 1; row <= kBoardSide; ++row) {
    for (int col = 1; col <= kBoardSide; ++col) {
      const char cell = table.board.At(row, col);
      const Bits bit = BitOf(SquareOf(row, col));
      if (cell == '5')
        position.marks |= bit;
      else if (IsPlayerCounter(cell))
        position.counters[CellValue(cell) - 1] |= bit;
    }
  }
  for (int seat = 0; seat < engine::kMaxPlayers; ++seat) {
    if (table.taking_part[seat + 1])
      position.taking_part |= 1U << seat;
  }
  position.to_move = table.mover - 1;
  return position;
}

std::vector<int> PlayersInPlay(const Table& table) {
  std::vector<int> players;
  for (int player = 1; player <= kPlayerSlotCount; ++player) {
    if (table.taking_part[player] && HasCounters(table.board, player))
      players.push_back(player);
  }
  return players;
}

engine::GameEnd RulesEnd(const Table& table) {
  if (SoleRemainingPlayer(table.board) != 0)
    return engine::GameEnd::kOnePlayerLeft;
  int occupied = 0;
  for (int row = 1; row <= kBoardSide; ++row) {
    for (int col = 1; col <= kBoardSide; ++col)
      occupied += table.board.At(row, col) != kEmptyCell;
  }
  if (occupied == kSquareCount)
    return engine::GameEnd::kBoardFull;
  const std::vector<int> players = PlayersInPlay(table);
  return AnyCanMove(table.board, players) ? engine::GameEnd::kNone : engine::GameEnd::kBlocked;
}

// The captures of every empty square with the marks standing, by the rules.
Bits RulesMovesWithMarks(const Table& table) {
  Bits moves = 0;
  for (int row = 1; row <= kBoardSide; ++row) {
    for (int col = 1; col <= kBoardSide; ++col) {
      if (table.board.At(row, col) != kEmptyCell)
        continue;
      Board trial = table.board;
      if (CaptureFrom(trial, table.mover, row, col).count > 0)
        moves |= BitOf(SquareOf(row, col));
    }
  }
  return moves;
}

// The squares a move turns from another's to the mover's.
Bits TurnedSquares(const Board& before, const Capture& capture, int mover) {
  Bits turned = 0;
  for (const Square& square : capture.flips) {
    if (before.At(square.row, square.col) != CounterOf(mover))
      turned |= BitOf(SquareOf(square.row, square.col));
  }
  return turned;
}

void CompareBoards(const Table& table, const Position& position) {
  const Position seen = ToPosition(table);
  Require(seen.counters == position.counters && seen.marks == position.marks, "board");
  Require(seen.to_move == position.to_move, "next player");
}

void PlayGame(Table& table, Position& position, std::mt19937_64& random) {
  for (int turn = 0; turn < 200; ++turn) {
    ++tally.positions;
    CompareBoards(table, position);
    const engine::GameEnd end = engine::EndOf(position);
    Require(end == RulesEnd(table), "end of the game");
    if (end != engine::GameEnd::kNone)
      return;
    const Bits moves = engine::LegalMoves(position);
    Require(moves == RulesMovesWithMarks(table), "legal squares with the marks standing");
    Board scanned = table.board;
    const Bits scan = AsBits(FindLegalMoves(scanned, table.mover).squares);
    Require(scan == engine::ScanMoves(position, position.to_move), "squares the scan finds");
    if (moves == 0) {
      // The pass: the scan empties the marks and grants it when it found nothing;
      // else the mover must move on the emptied board, or asks again and is granted.
      table.board = scanned;
      Board again = table.board;
      if (scan == 0 || FindLegalMoves(again, table.mover).squares.empty())
        table.mover = NextMover(table.board, table.taking_part, table.mover);
      engine::PlayPass(position);
      continue;
    }
    Bits pick = moves;
    for (auto skip = random() % static_cast<unsigned>(engine::Count(moves)); skip > 0; --skip)
      pick &= pick - 1;
    const int square = engine::LowestSquare(pick);
    const int row = engine::RowOf(square);
    const int col = engine::ColOf(square);
    const Board before = table.board;
    const Capture capture = CaptureFrom(table.board, table.mover, row, col);
    Require(TurnedSquares(before, capture, table.mover) ==
                engine::Flips(position.Own(), position.Others(), square),
            "turned squares");
    table.board.Set(row, col, CounterOf(table.mover));
    table.mover = NextMover(table.board, table.taking_part, table.mover);
    engine::PlayMove(position, square);
  }
}

}  // namespace
}  // namespace truv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace truv;
  using namespace truv::fuzz;
  if (size < 3 + kSquareCount)
    return 0;
  const int players = 2 + data[0] % 3;
  Table table;
  for (int player = 1; player <= players; ++player)
    table.taking_part[player] = (data[1] >> player) & 1U ? 1 : 0;
  table.taking_part[1 + data[1] % players] = 1;
  for (int index = 0; index < kSquareCount; ++index)
    table.board.Set(index / 8 + 1, index % 8 + 1, CellOf(data[3 + index], players));
  table.mover = 1 + data[2] % players;
  if (!table.taking_part[table.mover] || !HasCounters(table.board, table.mover))
    table.mover = NextMover(table.board, table.taking_part, table.mover);
  Position position = ToPosition(table);
  std::seed_seq seed(data + 3 + kSquareCount, data + size);
  std::mt19937_64 random(seed);
  PlayGame(table, position, random);
  return 0;
}
