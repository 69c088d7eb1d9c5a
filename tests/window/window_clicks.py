"""What the real-window tests share: starting the game on a script, reading
its dumps, finding the window and clicking it with xdotool in view units."""

import json
import os
import subprocess
import time

VIEW_HEIGHT = 600.0


def wait_for(path, seconds=60.0):
    end = time.time() + seconds
    while time.time() < end:
        if os.path.exists(path) and os.path.getsize(path) > 0:
            time.sleep(0.2)  # the line is written whole, but let it land
            with open(path) as f:
                return json.loads(f.readline())
        time.sleep(0.1)
    raise SystemExit(f"FAIL: no dump at {path}")


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


def window():
    # Only a shown window: the game may first open a hidden one to ask the
    # GL driver its name, and close it again.
    end = time.time() + 30
    while time.time() < end:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Sprout"], capture_output=True, text=True)
        if found.stdout.split():
            return found.stdout.split()[0]
        time.sleep(0.2)
    raise SystemExit("FAIL: no window")


class Clicker:
    def __init__(self, wid):
        self.wid = wid
        geometry = xdotool("getwindowgeometry", "--shell", wid)
        values = dict(line.split("=") for line in geometry.split())
        self.scale = int(values["HEIGHT"]) / VIEW_HEIGHT

    def move_to(self, x, y):
        xdotool("mousemove", "--window", self.wid, str(int(x * self.scale)), str(int(y * self.scale)))
        time.sleep(0.15)

    def click_at(self, x, y):
        self.move_to(x, y)
        xdotool("mousedown", "1")
        time.sleep(0.15)
        xdotool("mouseup", "1")
        time.sleep(0.3)

    def click(self, dump, name):
        for c in dump["controls"]:
            if c["name"] == name:
                x, y, w, h = c["rect"]
                return self.click_at(x + w / 2, y + h / 2)
        raise SystemExit(f"FAIL: no control {name}")


def check(condition, what):
    if not condition:
        raise SystemExit("FAIL: " + what)
    print("ok:", what)


def run(sprout, data, script, *args):
    path = os.path.join(data, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    return subprocess.Popen([sprout, "--script", path, "--data-dir", data, "--clock", "12:00:00", "--seed", "5",
                             *args])
