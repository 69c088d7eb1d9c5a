#!/usr/bin/env python3
"""Writes a save of N humans along the strip into DIR/game-data.json, on the
ground of a new world (taken from the game's own save of an empty world).

usage: big_save.py SPROUT_BINARY DIR N"""

import json
import os
import random
import subprocess
import sys


def main():
    sprout, folder, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    script = os.path.join(folder, "save.script")
    with open(script, "w") as f:
        f.write("frames 2\nsave\nquit\n")
    subprocess.run([sprout, "--headless", "--script", script, "--data-dir", folder, "--seed", "3",
                    "--clock", "12:00:00"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    path = os.path.join(folder, "game-data.json")
    with open(path) as f:
        world = json.load(f)
    r = random.Random(count)
    world["creatures"] = [{
        "name": f"Creature_Human_1_1200_{10000000 + i}",
        "pos_x": round(r.uniform(-500.0, 1570.0), 2),
        "pos_y": 448,
        "flip_h": r.random() < 0.5,
        "params": {"lifespan": 450, "hp": 140, "stamina": 100, "attack": 12, "attack_span": 1, "speed": 11},
    } for i in range(count)]
    with open(path, "w") as f:
        json.dump(world, f, separators=(",", ":"))


main()
