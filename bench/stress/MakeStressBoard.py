#!/usr/bin/env python3
"""Writes the stress record (40 x 40, 300 snakes, 400 blocks) and a script of drags across it.

The board is far larger than any shipped level; it exists to measure how frame, draw and build costs
grow. Deterministic: the same seed gives the same files. With a size, snakes and blocks after the
folder, writes only a record of that board, GrowthBoard.json, for bench/growth.sh.
"""
import json
import random
import sys
from pathlib import Path

WIDTH = HEIGHT = 40
SNAKES, BLOCKS = 300, 400
KINDS = ["Free", "Horizontal", "Vertical", "Fixed", "Ice", "Chained"]


def board(rng: random.Random, size: int, snake_count: int, block_count: int) -> dict:
    taken = set()
    tries = 0

    def free(cells):
        return all(0 <= x < size and 0 <= y < size and (x, y) not in taken for x, y in cells)

    def room():
        # A crowded board takes what fits: placement gives up after many misses.
        nonlocal tries
        tries += 1
        return tries < 100 * (snake_count + block_count) + 1000

    snakes = []
    while len(snakes) < snake_count and room():
        x, y = rng.randrange(size), rng.randrange(size)
        dx, dy = rng.choice([(1, 0), (-1, 0), (0, 1), (0, -1)])
        cells = [(x + dx * i, y + dy * i) for i in range(rng.choice([2, 2, 3]))]
        if free(cells):
            taken.update(cells)
            snakes.append({"cells": [list(c) for c in cells], "colorIndex": -1})
    blocks = []
    while len(blocks) < block_count and room():
        x, y = rng.randrange(size), rng.randrange(size)
        cells = [(x, y)] + ([(x + 1, y)] if rng.random() < 0.3 else [])
        if free(cells):
            taken.update(cells)
            kind = rng.choice(KINDS)
            block = {"kind": kind, "cells": [list(c) for c in cells], "colorIndex": rng.randrange(8)}
            if kind in ("Ice", "Chained"):
                block["iceCount"] = rng.randrange(1, 4)
            blocks.append(block)
    return {"width": size, "height": size, "timeLimit": 0, "snakes": snakes, "blocks": blocks}


def write(path: Path, record: dict) -> None:
    path.write_text(json.dumps(record, separators=(",", ":")) + "\n")


def main(out: Path, seed: int = 7) -> None:
    rng = random.Random(seed)
    record = board(rng, WIDTH, SNAKES, BLOCKS)
    blocks = record["blocks"]
    write(out / "StressBoard.json", record)

    # Drags of free blocks one cell each way, every tenth of a second after the snakes' quiet start.
    lines, t = [], 1.0
    movable = [b for b in blocks if b["kind"] == "Free"]
    for block in movable[:39]:
        x, y = block["cells"][0]
        lines += [f"{t:.2f} down cell {x} {y}", f"{t + 0.05:.2f} move cell {x} {y + 1}", f"{t + 0.1:.2f} up"]
        t += 0.15
    (out / "StressDrags.txt").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent
    if len(sys.argv) == 5:
        size, snake_count, block_count = (int(a) for a in sys.argv[2:])
        write(folder / "GrowthBoard.json", board(random.Random(7), size, snake_count, block_count))
    else:
        main(folder)
