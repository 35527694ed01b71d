#!/usr/bin/env python3
"""Key files of random designs, one a file, for comparing two builds.

murol   retaining walls: friction angle from 0.01 to 89.99 degrees and a
        backfill slope from just above -90 degrees up to the friction angle
        (typed with 0, 1 or 2 decimals), the other data at random in the
        ranges a design meets; the module ends the program.
sapil   continuous footings: 1 to 10 columns, loads and spacings at random
        over four decades, so that the cube root of the deflection rule
        takes a wide range of bases; then choice 7.
tanque  lower tanks and
caixa   elevated tanks: depth (height) and width at random over three
        decades, the inputs of the thickness estimate's cube roots; then 7.

Every file answers each question once and in order; a value that the
module refuses shifts the answers that follow, the same way in both builds.

usage: make_keys.py MODULE COUNT SEED FOLDER   (writes FOLDER/00000.keys ...)
then: tools/compare/compare_builds.sh OLD/prumo NEW/prumo FOLDER
"""
import os
import random
import sys


def decimal(rng, lo, hi, places=None):
    """A number in [lo, hi] as typed, with 0, 1 or 2 decimals."""
    if places is None:
        places = rng.choice([0, 1, 2])
    return "%.*f" % (places, rng.uniform(lo, hi))


def material(rng):
    fck = rng.choice(["150", "180", "200", "250", "300", "350", decimal(rng, 100, 500)])
    return [fck, rng.choice(["50", "60"]), rng.choice(["a", "b"])]


def wall(rng):
    phi = decimal(rng, 0.01, 89.99)
    if float(phi) <= 0 or float(phi) >= 90:
        phi = "30"
    p = float(phi)
    if rng.random() < 0.7:
        i = decimal(rng, 0, p)
    else:
        i = decimal(rng, -89.99, p)
    if float(i) > p or float(i) <= -90:
        i = "0"
    out = ["6", phi, decimal(rng, 1.2, 2.4), decimal(rng, 5, 60), decimal(rng, 1, 12, 2), i,
           rng.choice(["0", decimal(rng, 0, 5)])]
    return out + material(rng) + [" "]


def footing(rng):
    n = rng.randint(1, 10)
    scale = 10 ** rng.uniform(-1, 3)
    out = ["3", "S%d" % rng.randint(1, 999)] + material(rng) + [decimal(rng, 5, 60)]
    out.append(str(n))
    for _ in range(n):
        out.append(decimal(rng, 0.1 * scale, scale))  # load, t
        out.append(decimal(rng, 0.2, min(1000.0 / n, 2 + 20 * rng.random()), 2))  # spacing, m
    out.append("%s,%s" % (decimal(rng, 20, 60, 0), decimal(rng, 2, 5, 1)))
    return out + ["  7"]  # the diagram's and the result's pauses, then the menu


def tank(rng, number):
    dims = [decimal(rng, 0.1, 100, 2) for _ in range(3)]
    out = [number] + material(rng) + [",".join(dims)]
    out.append("%s,%s" % (decimal(rng, 5, 40, 0), decimal(rng, 1, 4, 1)))
    return out + ["   7"]  # the three result screens' pauses, then the menu


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    module, count, seed, folder = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
    makers = {"murol": wall, "sapil": footing, "tanque": lambda r: tank(r, "5"),
              "caixa": lambda r: tank(r, "4")}
    if module not in makers:
        sys.exit("unknown module %s (murol, sapil, tanque, caixa)" % module)
    rng = random.Random(seed)
    os.makedirs(folder, exist_ok=True)
    for k in range(count):
        with open(os.path.join(folder, "%05d.keys" % k), "w") as f:
            f.write("\n".join(makers[module](rng)) + "\n")


if __name__ == "__main__":
    main()
