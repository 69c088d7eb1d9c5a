#!/usr/bin/env python3
"""In a real window on a virtual screen: F11 and Alt+Enter toggle fullscreen,
and the window's size, place and fullscreen survive a restart through
preferences.json beside the save (never the save); a kept place off every
display comes back onto the screen; a second game on the same folder says
so and exits 1, in a message box when started from a menu.

usage: fullscreen_window_test.py SPROUT_BINARY SCREENSHOT_DIR
Run under xvfb-run with a 1600x900 screen; needs xdotool and openbox (a
desktop's window manager: fullscreen is the window manager's to give)."""

import atexit
import json
import os
import subprocess
import sys
import tempfile
import time

SPROUT = sys.argv[1]
SHOTS = sys.argv[2]
os.makedirs(SHOTS, exist_ok=True)
SCREEN = (1600, 900)
DATA = tempfile.mkdtemp(prefix="sprout-fullscreen-")
PREFS = os.path.join(DATA, "preferences.json")


def fail(message):
    raise SystemExit(f"FAIL: {message}")


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


def key(wid, name):
    # Real key presses (XTEST) into the focused window, as a keyboard gives them.
    subprocess.run(["xdotool", "windowfocus", wid], capture_output=True)
    time.sleep(0.2)
    xdotool("key", name)


def find_window(name, seconds=30.0):
    # Only a shown window: the game may first open a hidden one to ask the
    # GL driver its name, and close it again.
    end = time.time() + seconds
    while time.time() < end:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], capture_output=True, text=True)
        if found.stdout.split():
            return found.stdout.split()[0]
        time.sleep(0.2)
    fail(f"no window named {name}")


def find_titled(title, seconds=30.0):
    # SDL titles its message boxes in UTF-8, which xdotool's search misses;
    # the window manager's list has them.
    end = time.time() + seconds
    while time.time() < end:
        listed = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], capture_output=True, text=True).stdout
        for wid in listed.replace(",", " ").split():
            if not wid.startswith("0x"):
                continue
            name = subprocess.run(["xprop", "-id", wid, "_NET_WM_NAME"], capture_output=True, text=True).stdout
            if title in name:
                return str(int(wid, 16))
        time.sleep(0.2)
    fail(f"no window titled {title}")


LAUNCHED = []


def geometry(wid):
    found = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid], capture_output=True, text=True)
    if found.returncode != 0:
        game = LAUNCHED[-1]
        state = "running" if game.poll() is None else f"exited {game.returncode}"
        fail(f"the window is gone (the game is {state}): {read_back(game.err)[-2000:]}")
    values = dict(line.split("=") for line in found.stdout.split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def wait_geometry(wid, want, seconds=10.0):
    end = time.time() + seconds
    while time.time() < end:
        got = geometry(wid)
        if all(w is None or g == w for g, w in zip(got, want)):
            return got
        time.sleep(0.2)
    fail(f"the window is at {geometry(wid)}, not {want}")


def launch(*extra, script=None):
    args = [SPROUT, "--data-dir", DATA, "--clock", "12:00:00", *extra]
    if script:
        path = os.path.join(DATA, "script.txt")
        with open(path, "w") as f:
            f.write(script)
        args += ["--script", path]
    # A file, not a pipe: nobody reads the game's lines while it runs.
    err = tempfile.TemporaryFile("w+")
    game = subprocess.Popen(args, stderr=err, text=True)
    game.err = err
    LAUNCHED.append(game)
    wid = find_window("^Sprout$")
    time.sleep(1.0)  # let it draw and take its place
    return game, wid


def quit_game(game, wid):
    key(wid, "Escape")
    try:
        game.wait(timeout=30)
    except subprocess.TimeoutExpired:
        game.kill()
        fail("Esc did not close the game")
    if game.returncode != 0:
        fail(f"the game exited {game.returncode}: {read_back(game.err)}")


def read_back(f):
    f.seek(0)
    return f.read()


def kept():
    with open(PREFS) as f:
        return json.load(f)["window"]


manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
atexit.register(manager.kill)
time.sleep(1.0)

# A first launch at a size of its own, moved by the player (the frame's
# corner goes to 100, 80).
game, wid = launch("--window-size", "800x500")
xdotool("windowmove", wid, "100", "80")
time.sleep(0.5)
moved = wait_geometry(wid, (None, None, 800, 500))
quit_game(game, wid)
if kept() != {"x": 100, "y": 80, "w": 800, "h": 500, "fullscreen": False}:
    fail(f"kept {kept()}")

# It opens where it was, to the pixel, under the class its desktop entry
# names and with its icon; F11 fills the screen.
game, wid = launch()
wait_geometry(wid, moved)
props = subprocess.run(["xprop", "-id", wid, "WM_CLASS", "_NET_WM_ICON"], capture_output=True, text=True).stdout
if '"games.sproutstudio.Sprout"' not in props or "Icon (64 x 64)" not in props:
    fail(f"class or icon missing: {props[:300]}")
key(wid, "F11")
wait_geometry(wid, (0, 0, *SCREEN))
quit_game(game, wid)
if kept() != {"x": 100, "y": 80, "w": 800, "h": 500, "fullscreen": True}:
    fail(f"kept {kept()} after fullscreen")

# Fullscreen again at the next launch; a second game on the folder is refused
# while it runs; Alt+Enter gives the window back at its old place.
game, wid = launch(script="frames 30\nscreenshot " + os.path.join(SHOTS, "fullscreen_restored.png") + "\n")
wait_geometry(wid, (0, 0, *SCREEN))
second = subprocess.run([SPROUT, "--headless", "--script", "-", "--data-dir", DATA], input="frames 1\n",
                        capture_output=True, text=True, timeout=60)
if second.returncode != 1 or "another Sprout is running" not in second.stderr:
    fail(f"a second game ran: {second.returncode} {second.stderr}")
from_menu = subprocess.Popen([SPROUT, "--data-dir", DATA], stderr=subprocess.PIPE, text=True)
box = find_titled("already running")
key(box, "Return")
if from_menu.wait(timeout=30) != 1 or "another Sprout is running" not in from_menu.stderr.read():
    fail("the second game from a menu did not exit 1 with its line")
key(wid, "alt+Return")
wait_geometry(wid, moved)
quit_game(game, wid)
if kept() != {"x": 100, "y": 80, "w": 800, "h": 500, "fullscreen": False}:
    fail(f"kept {kept()} after Alt+Enter")
if os.path.exists(os.path.join(DATA, "game-data.json")):
    with open(os.path.join(DATA, "game-data.json")) as f:
        if "window" in f.read():
            fail("the window's place went into the save")

# A place kept on a display that is gone comes back onto the screen.
with open(PREFS, "w") as f:
    json.dump({"window": {"x": 5000, "y": 3000, "w": 3000, "h": 2000, "fullscreen": False}}, f)
game, wid = launch()
x, y, w, h = geometry(wid)
if not (0 <= x < SCREEN[0] // 2 and 0 <= y < SCREEN[1] // 2 and w <= SCREEN[0] and h <= SCREEN[1]):
    fail(f"the window at {(x, y, w, h)} is off the {SCREEN} screen")
quit_game(game, wid)
# A screenshot that cannot be written stops the script at its line, as a dump does.
shot = subprocess.run([SPROUT, "--data-dir", DATA, "--script", "-"], capture_output=True, text=True, timeout=60,
                      input="frames 5\nscreenshot /nonexistent/shot.png\nframes 5\n")
if shot.returncode != 2 or "script line 2: cannot write screenshot" not in shot.stderr:
    fail(f"a bad screenshot path: {shot.returncode} {shot.stderr}")
print("ok: fullscreen and the window's place survive restarts; a second game is refused")
