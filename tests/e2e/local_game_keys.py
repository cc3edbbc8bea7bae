#!/usr/bin/env python3
"""Plays a two-player LocalMode game with its own copy of the capture rule and
writes the key script that makes the same moves, and the result lines that the
game must show at its end.

Player 1 always takes the first legal square in reading order, player 2 the
last; that game fills the board and needs passes on the way.

usage: local_game_keys.py KEYS_FILE EXPECTED_FILE
"""
import sys

DIRECTIONS = [(0, -1), (0, 1), (1, 0), (-1, 0), (-1, -1), (1, -1), (-1, 1), (1, 1)]
NAMES = ["ann", "bob"]


def start_board():
    board = [[0] * 9 for _ in range(9)]
    board[4][4] = board[5][5] = 1
    board[4][5] = board[5][4] = 2
    return board


def captured_line(board, player, row, col, dr, dc):
    line = []
    r, c = row + dr, col + dc
    while 1 <= r <= 8 and 1 <= c <= 8:
        if board[r][c] == 0:
            return []
        if board[r][c] == player:
            return line
        line.append((r, c))
        r, c = r + dr, c + dc
    return []


def legal_squares(board, player):
    return [(r, c) for r in range(1, 9) for c in range(1, 9)
            if board[r][c] == 0 and any(captured_line(board, player, r, c, dr, dc)
                                        for dr, dc in DIRECTIONS)]


def has_counters(board, player):
    return any(board[r][c] == player for r in range(1, 9) for c in range(1, 9))


def play():
    board = start_board()
    keys = ["Enter"]
    for name in NAMES:
        keys += ['"%s"' % name, "Enter"]
    player, cursor, occupied, passes = 1, (1, 1), 4, 0
    while True:
        legal = legal_squares(board, player)
        if not legal:
            keys += ["Esc", "P"]
            passes += 1
        else:
            row, col = legal[0] if player == 1 else legal[-1]
            keys += ["Down"] * max(0, row - cursor[0]) + ["Up"] * max(0, cursor[0] - row)
            keys += ["Right"] * max(0, col - cursor[1]) + ["Left"] * max(0, cursor[1] - col)
            keys.append("Enter")
            cursor = (row, col)
            for dr, dc in DIRECTIONS:
                for r, c in captured_line(board, player, row, col, dr, dc):
                    board[r][c] = player
            board[row][col] = player
            occupied += 1
            left = [p for p in (1, 2) if has_counters(board, p)]
            if len(left) == 1:
                raise SystemExit("this game was meant to fill the board, not to wipe out")
            if occupied == 64:
                break
        player = 2 if player == 1 else 1
    if passes == 0:
        raise SystemExit("this game was meant to need a pass")
    return board, keys


def main():
    board, keys = play()
    counts = [sum(row.count(p) for row in board) for p in range(5)]
    counts_line = "Results : P1 = %02d P2 = %02d P3 = %02d P4 = %02d" % tuple(counts[1:5])
    if counts[1] == counts[2]:
        verdict = "A joint win between players"
    else:
        verdict = NAMES[0 if counts[1] > counts[2] else 1].upper() + " won with most counters"
    keys += ["Space", "n"]
    with open(sys.argv[1], "w") as out:
        out.write(" ".join(keys) + "\n")
    with open(sys.argv[2], "w") as out:
        out.write("22 3 14 %s%s\n23 3 14 %s\n" % (counts_line, " " * 8, verdict))


if __name__ == "__main__":
    main()
