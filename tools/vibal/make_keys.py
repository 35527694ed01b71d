#!/usr/bin/env python3
"""Key file for a balcony beam of many nodes, for timing a whole scripted run.

The beam snakes through a 15 by 8 m plan in rows of 100 nodes, 0.15 m
apart along x and 0.08 m between rows, so that the whole of it lies on the
sketch. Section 20 x 40 cm, a load of 1 to 3 t at every interior node, no
printer. The run ends at the menu with choice 7.

With --seed S the beam is a random one instead: steps of random length and
direction (some of them repeated runs), a random section and random loads
with some zeros; --printer answers the printer question with yes.

usage: make_keys.py [NODES] [--seed S] [--printer] > beam.keys   (NODES defaults to 10000)
"""
import random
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


def random_keys(n, seed, printer):
    rng = random.Random(seed)
    out = ["2", "s" if printer else "n", "VR%d" % seed, str(n)]
    x = y = 0.0
    dx = dy = 0.0
    for i in range(n):
        if i > 0:
            if i == 1 or rng.random() < 0.3:
                dx = rng.choice([0.0, rng.uniform(0.01, 0.3)])
                dy = rng.uniform(-0.2, 0.2) if dx else rng.uniform(0.01, 0.3)
            # Kept inside 0..600 m both ways, turning back at the edges.
            if not 0 <= x + dx <= 600:
                dx = -dx
            if not 0 <= y + dy <= 600:
                dy = -dy
            x += dx
            y += dy
        out.append("%.2f,%.2f" % (x, y))
    out.append("%d,%d" % (rng.randint(12, 40), rng.randint(25, 90)))
    for _ in range(2, n):
        out.append("0" if rng.random() < 0.2 else "%.2f" % rng.uniform(-5, 10))
    return "\n".join(out) + "\n   7\n"


if __name__ == "__main__":
    args = sys.argv[1:]
    seed = None
    printer = False
    n = 10000
    while args:
        a = args.pop(0)
        if a == "--seed" and args:
            seed = int(args.pop(0))
        elif a == "--printer":
            printer = True
        else:
            n = int(a)
    if n < 3:
        sys.exit("make_keys.py: a beam needs at least 3 nodes")
    sys.stdout.write(keys(n) if seed is None else random_keys(n, seed, printer))
