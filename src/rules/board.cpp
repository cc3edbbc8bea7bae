#include "rules/board.h"

namespace truv {

namespace {

int IndexOf(int row, int col) {
  return (row - 1) * kBoardSide + (col - 1);
}

}  // namespace

int CellValue(char cell) {
  return cell >= '1' && cell <= '5' ? cell - '0' : 0;
}

bool IsPlayerCounter(char cell) {
  return cell >= '1' && cell <= '4';
}

char CounterOf(int player) {
  return static_cast<char>('0' + player);
}

bool OnBoard(int row, int col) {
  return row >= 1 && row <= kBoardSide && col >= 1 && col <= kBoardSide;
}

char Board::At(int row, int col) const {
  return OnBoard(row, col) ? cells_[static_cast<std::size_t>(IndexOf(row, col))] : kEmptyCell;
}

void Board::Set(int row, int col, char cell) {
  if (OnBoard(row, col))
    cells_[static_cast<std::size_t>(IndexOf(row, col))] = cell;
}

CounterCounts CountCounters(const Board& board) {
  CounterCounts counts{};
  for (int row = 1; row <= kBoardSide; ++row) {
    for (int col = 1; col <= kBoardSide; ++col) {
      const char cell = board.At(row, col);
      if (IsPlayerCounter(cell))
        ++counts[static_cast<std::size_t>(cell - '0')];
    }
  }
  return counts;
}

bool HasCounters(const Board& board, int player) {
  const char counter = CounterOf(player);
  for (int row = 1; row <= kBoardSide; ++row) {
    for (int col = 1; col <= kBoardSide; ++col) {
      if (board.At(row, col) == counter)
        return true;
    }
  }
  return false;
}

}  // namespace truv
