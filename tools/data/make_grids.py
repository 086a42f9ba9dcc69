#!/usr/bin/env python3
"""Writes the five grid paths: each visits all 72 board cells once, every move
going to a neighbouring cell, so a fill word laid along it lies on adjoining
tiles.

File format: 146 little-endian int32 values: start column, start row, then 72
moves (column step, row step), the last one (0, 0).

Board: 9 columns of 8 rows; odd columns sit half a cell lower, so from an odd
column the side neighbours are rows r and r+1, from an even one r-1 and r.
"""
import struct
import sys
from pathlib import Path

COLUMNS, ROWS = 9, 8
CELLS = COLUMNS * ROWS

# Start cells of paths 1 to 4; path 5 mirrors path 4.
STARTS = [(3, 4), (5, 5), (0, 4), (2, 5)]

# Move preferences that break ties between equally constrained cells; a
# different order per path gives paths of different shapes.
ALL_MOVES = [(0, -1), (0, 1), (1, 0), (1, 1), (1, -1), (-1, 0), (-1, 1), (-1, -1)]
TIE_ORDERS = [
    [(0, 1), (1, 0), (1, 1), (1, -1), (0, -1), (-1, 0), (-1, 1), (-1, -1)],
    [(-1, 0), (-1, -1), (0, -1), (1, -1), (1, 0), (0, 1), (-1, 1), (1, 1)],
    [(0, -1), (1, -1), (1, 0), (0, 1), (1, 1), (-1, 0), (-1, -1), (-1, 1)],
    [(1, 0), (0, 1), (-1, 1), (-1, 0), (0, -1), (1, -1), (1, 1), (-1, -1)],
]


def is_neighbour_move(c, r, dc, dr):
    """The board's neighbour rule, the parity being that of the column moved from."""
    if dc == 0:
        return dr in (-1, 1)
    if dc not in (-1, 1):
        return False
    return dr in ((0, 1) if c % 2 == 1 else (-1, 0))


def neighbours(c, r, order):
    for dc, dr in order:
        if not is_neighbour_move(c, r, dc, dr):
            continue
        nc, nr = c + dc, r + dr
        if 0 <= nc < COLUMNS and 0 <= nr < ROWS:
            yield nc, nr, dc, dr


def find_path(start, order):
    """Depth-first search, least-free-neighbours first, with backtracking."""
    visited = {start}
    moves = []

    def free_degree(c, r):
        return sum(1 for nc, nr, _, _ in neighbours(c, r, ALL_MOVES) if (nc, nr) not in visited)

    def search(c, r):
        if len(visited) == CELLS:
            return True
        options = [(nc, nr, dc, dr) for nc, nr, dc, dr in neighbours(c, r, order)
                   if (nc, nr) not in visited]
        options.sort(key=lambda o: free_degree(o[0], o[1]))   # stable: ties keep `order`
        for nc, nr, dc, dr in options:
            visited.add((nc, nr))
            moves.append((dc, dr))
            if search(nc, nr):
                return True
            moves.pop()
            visited.remove((nc, nr))
        return False

    sys.setrecursionlimit(10000)
    if not search(*start):
        raise RuntimeError(f"no path from {start}")
    return moves


def mirrored(start, moves):
    return (COLUMNS - 1 - start[0], start[1]), [(-dc, dr) for dc, dr in moves]


def encode(start, moves):
    values = [start[0], start[1]]
    for dc, dr in moves + [(0, 0)]:
        values += [dc, dr]
    assert len(values) == 146
    return struct.pack("<146i", *values)


def check(start, moves):
    c, r = start
    seen = {start}
    for dc, dr in moves:
        assert is_neighbour_move(c, r, dc, dr), (c, r, dc, dr)
        c, r = c + dc, r + dr
        assert 0 <= c < COLUMNS and 0 <= r < ROWS and (c, r) not in seen
        seen.add((c, r))
    assert len(seen) == CELLS


def main(out_dir):
    out = Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    paths = [(s, find_path(s, o)) for s, o in zip(STARTS, TIE_ORDERS)]
    paths.append(mirrored(*paths[3]))
    for index, (start, moves) in enumerate(paths, 1):
        check(start, moves)
        (out / f"{index}.map").write_bytes(encode(start, moves))
        print(f"grids/{index}.map from {start}")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/grids")
