#!/usr/bin/env python3
"""Key file for a balcony beam of many nodes, for timing a whole scripted run.

The beam snakes through a 15 by 8 m plan in rows of 100 nodes, 0.15 m
apart along x and 0.08 m between rows, so that the whole of it lies on the
sketch. Section 20 x 40 cm, a load of 1 to 3 t at every interior node, no
printer. The run ends at the menu with choice 7.

usage: make_keys.py [NODES] > beam.keys     (NODES defaults to 10000)
"""
import sys


def keys(n):
    out = ["2", "n", "VB%d" % n, str(n)]
    per_row = 100
    for i in range(n):
        row, k = divmod(i, per_row)
        col = k if row % 2 == 0 else per_row - 1 - k
        out.append("%.2f,%.2f" % (0.15 * col, 0.08 * (row % 100)))
    out.append("20,40")
    for i in range(2, n):
        out.append("%d" % (1 + i % 3))
    return "\n".join(out) + "\n   7\n"


if __name__ == "__main__":
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 10000
    if n < 3:
        sys.exit("make_keys.py: a beam needs at least 3 nodes")
    sys.stdout.write(keys(n))
