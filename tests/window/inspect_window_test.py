#!/usr/bin/env python3
"""In a real window on a virtual screen, with real clicks: with no tool
selected, a click on a house opens its inspect card and places nothing; a
click on the sky closes it.

usage: inspect_window_test.py SPROUT_BINARY
Run under xvfb-run; needs xdotool."""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_clicks import Clicker, check, run, wait_for, window  # noqa: E402

SPROUT = sys.argv[1]
VIEW_HEIGHT = 600.0


def to_screen(dump, x, y):
    """The view point where the camera of the dump shows the world point."""
    cam = dump["camera"]
    width = next(c["rect"][2] for c in dump["controls"] if c["name"] == "MenuBar")
    cx, cy = cam["x"] + cam["offset"][0], cam["y"] + cam["offset"][1]
    return (x - cx) / cam["zoom"] + width / 2, (y - cy) / cam["zoom"] + VIEW_HEIGHT / 2


def main():
    data = tempfile.mkdtemp()
    dumps = [os.path.join(data, f"d{i}.json") for i in range(3)]
    # A first-stage house is 80 units high: its middle is 40 above the ground.
    script = "spawn Building_House_1 533 448\nframes 30\n"
    script += "".join(f"dump {d}\nseconds 5\n" for d in dumps) + "quit\n"
    game = run(SPROUT, data, script)
    try:
        first = wait_for(dumps[0])
        check(first["inspect"] is None, "no card at the start")
        clicker = Clicker(window())
        clicker.click_at(*to_screen(first, 533, 408))
        tapped = wait_for(dumps[1])
        card = tapped["inspect"]
        check(card is not None and card["name"].startswith("Building_House_1"), "a click on the house opens its card")
        check(card["kind"] == "House" and card["next_stage"][1] == 12, "the card names the house and its next stage")
        check(len(tapped["layers"]["Buildings_Behind"]) == 1 and tapped["layers"]["Creatures"] == [],
              "the click placed nothing")
        clicker.click_at(*to_screen(first, 533, 100))
        closed = wait_for(dumps[2])
        check(closed["inspect"] is None, "a click on the sky closes the card")
        game.wait(timeout=60)
    finally:
        if game.poll() is None:
            game.kill()
    print("PASS")


main()
