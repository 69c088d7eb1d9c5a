#!/usr/bin/env python3
"""In a real window on a virtual screen, with real clicks: Save, change the
world, Reset and OK; the world is empty and the file still holds the saved
world; the game started again on that folder finds the saved world.

usage: save_reset_window_test.py SPROUT_BINARY
Run under xvfb-run; needs xdotool."""

import json
import os
import subprocess
import sys
import tempfile
import time

from window_clicks import Clicker, check, wait_for, window

SPROUT = sys.argv[1]
def creatures(dump):
    return [t["name"] for t in dump["layers"]["Creatures"]]


def run(data, script):
    path = os.path.join(data, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    return subprocess.Popen([SPROUT, "--script", path, "--data-dir", data, "--clock", "12:00:00", "--seed", "5"])


def main():
    data = tempfile.mkdtemp()
    dumps = [os.path.join(data, f"d{i}.json") for i in range(4)]
    # The script only waits and dumps; every change comes from the clicks.
    game = run(data, "".join(f"seconds 1\ndump {d}\nseconds 6\n" for d in dumps[:3]) + "quit\n")
    try:
        first = wait_for(dumps[0])
        clicker = Clicker(window())
        clicker.click(first, "Button_Human")
        clicker.click_at(300, 400)
        clicker.click_at(500, 400)
        clicker.click(first, "Button_Save")
        saved_file = open(os.path.join(data, "game-data.json")).read()
        check(len(json.loads(saved_file)["creatures"]) == 2, "Save wrote the two humans")
        clicker.click_at(700, 400)  # the human tool is no longer selected: nothing placed
        clicker.click(first, "Button_Human")
        clicker.click_at(700, 400)

        changed = wait_for(dumps[1])
        check(len(creatures(changed)) == 3, "the world changed after the Save")
        clicker.click(changed, "Button_Reset")
        clicker.click(changed, "Reset_Btn_OK")

        reset = wait_for(dumps[2])
        check(creatures(reset) == [] and reset["layers"]["Natures"] == [], "Reset and OK emptied the world")
        check(reset["popups"] == [], "the confirmation closed with its background")
        check(open(os.path.join(data, "game-data.json")).read() == saved_file, "the file still holds the saved world")
        game.wait(timeout=60)
    finally:
        if game.poll() is None:
            game.kill()

    again = run(data, f"frames 2\ndump {dumps[3]}\nquit\n")
    restarted = wait_for(dumps[3])
    again.wait(timeout=60)
    check(len(creatures(restarted)) == 2, "the game started again finds the saved world")
    print("PASS")


main()
