#!/usr/bin/env python3
"""What a player meets in a real window on a virtual screen, with real input
(xdotool): one case a run.

  prompt  grow a world, close the window with Esc (no Save), start again:
          "Continue where you left off?" shows; OK brings the world back
  wheel   the wheel zooms about the point under the cursor
  pause   P stops the clock, Space starts it again
  wide    at 2560 x 1080 a click near each edge places a human
  row     the tool row: a click on an arrow, the wheel over it, a drag along it

usage: player_window_test.py SPROUT_BINARY CASE
Run under xvfb-run (a screen of at least 2560 x 1080 for `wide`)."""

import json
import os
import subprocess
import sys
import tempfile
import time

from window_clicks import VIEW_HEIGHT, Clicker, window, xdotool

SPROUT, CASE = sys.argv[1], sys.argv[2]

def check(condition, what):
    if not condition:
        raise SystemExit(f"FAIL ({CASE}): {what}")
    print("ok:", what)


class Game:
    """The game in its window, its script fed line by line through a pipe."""

    dumps = 0  # numbered across runs on one folder, so no dump is an earlier run's

    def __init__(self, data, *extra):
        self.data = data
        self.proc = subprocess.Popen(
            [SPROUT, "--script", "-", "--data-dir", data, "--clock", "12:00:00", "--seed", "5", *extra],
            stdin=subprocess.PIPE, text=True)
        self.dump(5)
        self.clicker = Clicker(window())
        self.wid = self.clicker.wid
        values = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", self.wid).split())
        self.width, self.height = int(values["WIDTH"]), int(values["HEIGHT"])
        self.view_width = VIEW_HEIGHT * self.width / self.height

    def send(self, text):
        self.proc.stdin.write(text)
        self.proc.stdin.flush()

    def dump(self, frames=10):
        Game.dumps += 1
        path = os.path.join(self.data, f"d{Game.dumps}.json")
        self.send(f"frames {frames}\ndump {path}\ndump {path}.done\n")
        end = time.time() + 60
        while not os.path.exists(path + ".done"):
            if self.proc.poll() is not None:
                raise SystemExit(f"FAIL ({CASE}): the game ended early")
            if time.time() > end:
                raise SystemExit(f"FAIL ({CASE}): no dump after 60 s")
            time.sleep(0.05)
        with open(path) as f:
            return json.loads(f.readline())

    def wait_for(self, test, what):
        for _ in range(60):
            d = self.dump(10)
            if test(d):
                return d
        raise SystemExit(f"FAIL ({CASE}): never saw {what}")

    def move(self, x, y):
        self.clicker.move_to(x, y)

    def click_at(self, x, y):
        self.clicker.click_at(x, y)

    def click(self, dump, name):
        self.clicker.click(dump, name)

    def key(self, name):
        xdotool("key", "--window", self.wid, name)
        time.sleep(0.2)

    def quit(self):
        if self.proc.poll() is None:
            self.send("quit\n")
            self.proc.stdin.close()
        self.proc.wait(timeout=60)

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()


def humans(d):
    return [t for t in d["layers"]["Creatures"] if t["name"].startswith("Creature_Human_1")]


def view_to_world(d, width, x, y):
    c = d["camera"]
    return ((x - width / 2) * c["zoom"] + c["x"], (y - VIEW_HEIGHT / 2) * c["zoom"] + c["y"])


def case_prompt(data):
    with open(os.path.join(data, "game-data.json"), "w") as f:
        f.write('{"datetime":600}')
    old = time.time() - 3600
    os.utime(os.path.join(data, "game-data.json"), (old, old))
    game = Game(data)
    try:
        d = game.dump()
        game.click(d, "Button_Human")
        for x in (300, 420, 540):
            game.click_at(x, 400)
        grown = game.wait_for(lambda d: len(humans(d)) == 3, "three humans placed")
        game.send("frames 1200\n")  # the window runs (and reads its keys) while the script waits
        game.key("Escape")  # nothing open: the game quits at once, without Save
        game.proc.wait(timeout=60)
    finally:
        game.kill()
    check(json.load(open(os.path.join(data, "game-data.json"))) == {"datetime": 600}, "nothing was saved")
    check(len(json.load(open(os.path.join(data, "autosave.json")))["creatures"]) == 3,
          "the closing autosave holds the grown world")

    game = Game(data)
    try:
        d = game.dump()
        check(d["prompt"] is True and d["popups"] == ["AutosaveBg", "AutosavePopup"], "the launch prompt shows")
        check(humans(d) == [], "the saved world stands behind it")
        game.click(d, "Autosave_Btn_OK")
        back = game.wait_for(lambda d: not d["prompt"], "the prompt answered")
        check(sorted(h["x"] for h in humans(back)) == sorted(h["x"] for h in humans(grown)), "the world is back")
        game.quit()
    finally:
        game.kill()


def case_wheel(data):
    game = Game(data)
    try:
        d = game.dump()
        for x, y, clicks in ((300, 200, "4"), (800, 420, "4"), (600, 300, "5")):
            before = view_to_world(d, game.view_width, x, y)
            game.move(x, y)
            for _ in range(3):
                xdotool("click", clicks)
            zoom = d["camera"]["zoom"]
            d = game.wait_for(lambda e: e["camera"]["zoom"] != zoom, "the wheel zooming")
            after = view_to_world(d, game.view_width, x, y)
            check(abs(after[0] - before[0]) < 2 and abs(after[1] - before[1]) < 2,
                  f"the world point under ({x}, {y}) stays there: {before} -> {after}")
        game.quit()
    finally:
        game.kill()


def case_pause(data):
    game = Game(data)
    try:
        game.key("p")
        d = game.wait_for(lambda d: d["paused"], "P pausing")
        later = game.dump(240)  # 4 s: eight game minutes at scale 1
        check(later["datetime"] == d["datetime"] and later["paused"], "the clock stands still")
        game.key("space")
        game.wait_for(lambda d: not d["paused"], "Space going on")
        moved = game.dump(120)
        check(moved["datetime"] != d["datetime"], "the clock goes on")
        game.quit()
    finally:
        game.kill()


def case_wide(data):
    game = Game(data, "--window-size", "2560x1080")
    try:
        check(game.width == 2560 and game.height == 1080, f"a 2560 x 1080 window ({game.width} x {game.height})")
        d = game.dump()
        game.click(d, "Button_Human")
        edge = 30 / game.clicker.scale  # 30 pixels in
        for x in (edge, game.view_width - edge):
            game.click_at(x, 400)
        d = game.wait_for(lambda d: len(humans(d)) == 2, "a human at each edge")
        xs = sorted(h["x"] for h in humans(d))
        left = view_to_world(d, game.view_width, edge, 400)[0]
        right = view_to_world(d, game.view_width, game.view_width - edge, 400)[0]
        check(abs(xs[0] - left) < 30 and abs(xs[1] - right) < 30, f"they stand under the clicks: {xs}")
        game.quit()
    finally:
        game.kill()


def rect_of(d, name):
    for c in d["controls"]:
        if c["name"] == name:
            return c["rect"]
    raise SystemExit(f"FAIL ({CASE}): no control {name}")


def case_row(data):
    game = Game(data)
    try:
        d = game.dump()
        game.click(d, "Button_Right")
        d = game.wait_for(lambda d: d["menu_scroll"] > 0, "a click on the arrow scrolling")
        check(d["menu_scroll"] == 60, f"a click scrolls one button ({d['menu_scroll']})")
        x, y, w, h = rect_of(d, "Button_Human")
        game.move(x + w / 2, y + h / 2)
        xdotool("click", "5")
        d = game.wait_for(lambda d: d["menu_scroll"] > 60, "the wheel over the row scrolling")
        check(d["menu_scroll"] == 120 and d["camera"]["zoom"] == 1.8, "the wheel scrolls the row, not the zoom")
        x, y, w, h = rect_of(d, "Button_Human")
        game.move(x + w / 2, y + h / 2)
        xdotool("mousedown", "1")
        for step in range(1, 11):
            game.move(x + w / 2 - 10 * step, y + h / 2)
        xdotool("mouseup", "1")
        d = game.wait_for(lambda d: d["menu_scroll"] > 120, "a drag on the row scrolling it")
        check(d["menu_scroll"] > 180 and d["active_menu"] is None, f"the drag moved the row ({d['menu_scroll']}) "
              "and picked nothing")
        game.quit()
    finally:
        game.kill()


def main():
    data = os.environ.get("SPROUT_TEST_DATA") or tempfile.mkdtemp()
    cases = {"prompt": case_prompt, "wheel": case_wheel, "pause": case_pause, "wide": case_wide, "row": case_row}
    cases[CASE](data)
    print("PASS", CASE)


main()
