#!/usr/bin/python3
"""The browser's game in headless Chromium, driven through the DevTools
protocol with real touch events: the page loads; the human tool's button
and then the ground are touched and a human stands under the finger; a
two-finger pinch zooms; Save stores the world and a reload finds it; hiding
the page writes the autosave; with the server stopped the service worker
still serves the game. At 1280x720 and at a phone's 844x390 (pixel ratio
2), with a screenshot of every step. Prints the page's figures: the files'
size after gzip, navigation to first frame, and the frames' times of a grown
village and of 1,000 humans, whose saves the native game SPROUT makes.

usage: web_test.py SITE_DIR SHOTS_DIR [SPROUT]
Runs with Debian's /usr/bin/python3, which sees python3-websocket."""

import functools
import gzip
import http.server
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

try:
    import websocket
except ImportError:
    print("web test skipped: python3-websocket is missing (scripts/setup web installs it)")
    sys.exit(0)

SITE, SHOTS = sys.argv[1], sys.argv[2]
SPROUT = sys.argv[3] if len(sys.argv) > 3 else None
VIEW_HEIGHT = 600.0
SAVE_DIR = "/libsdl/Sprout/Sprout/"
CHROMIUM = shutil.which("chromium") or shutil.which("chromium-browser")


def check(condition, what):
    if not condition:
        raise SystemExit("FAIL: " + what)
    print("ok:", what, flush=True)


class Server:
    """build/web on 127.0.0.1, on a port of its own, until stopped."""

    def __init__(self, port=0):
        handler = functools.partial(Quiet, directory=SITE)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Page:
    """One tab, spoken to through its DevTools socket."""

    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=120, suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.call("Runtime.enable")
        self.call("Page.enable")

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise SystemExit(f"FAIL: {method}: {message['error']}")
                return message.get("result", {})
            if message.get("method") == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", "")) for a in message["params"]["args"])
                self.console.append(text)
                if text.startswith("sprout:"):
                    print("  page:", text, flush=True)

    def eval(self, expression, wait=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=wait)
        if "exceptionDetails" in result:
            raise SystemExit(f"FAIL: {expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, seconds=60.0):
        # While a navigation is under way the old or a blank document answers,
        # where the page's names may be missing: that is "not yet".
        guarded = f"(() => {{ try {{ return ({expression}); }} catch (e) {{ return null; }} }})()"
        end = time.time() + seconds
        while time.time() < end:
            value = self.eval(guarded)
            if value:
                return value
            time.sleep(0.05)
        raise SystemExit(f"FAIL: waited {seconds} s for {expression}; console: {self.console[-5:]}")

    def open(self, url):
        self.call("Page.navigate", url=url)
        return self.wait_for("window.sprout && window.sprout.firstFrameMs")

    def reload(self):
        self.call("Page.reload", ignoreCache=False)
        time.sleep(0.2)
        return self.wait_for("window.sprout && window.sprout.firstFrameMs")

    def dump(self):
        return json.loads(self.eval("window.sprout.dump()"))

    def frames(self, seconds):
        time.sleep(seconds)

    def shot(self, name):
        import base64
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(os.path.join(SHOTS, name + ".png"), "wb") as f:
            f.write(base64.b64decode(data))

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i, "radiusX": 1, "radiusY": 1, "force": 1}
                               for i, (x, y) in enumerate(points)])

    def tap(self, x, y):
        self.touch("touchStart", [(x, y)])
        time.sleep(0.1)
        self.touch("touchEnd", [])
        time.sleep(0.3)


class Browser:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="sprout-chromium-")
        self.process = subprocess.Popen(
            [CHROMIUM, "--headless=new", "--no-sandbox", "--remote-debugging-port=0",
             f"--user-data-dir={self.profile}", "--no-first-run", "--no-default-browser-check",
             # WebGL through SwiftShader; forcing ANGLE's SwiftShader backend by flag
             # made the first frame 0.35 s later.
             "--enable-unsafe-swiftshader",
             "about:blank"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        end = time.time() + 30
        while not (os.path.exists(port_file) and open(port_file).read().count("\n") >= 1):
            if time.time() > end or self.process.poll() is not None:
                raise SystemExit("FAIL: Chromium gave no DevTools port")
            time.sleep(0.1)
        self.port = int(open(port_file).read().split()[0])

    def page(self):
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list"))
        tab = next(t for t in targets if t["type"] == "page")
        return Page(tab["webSocketDebuggerUrl"]), tab["id"]

    def new_tab(self):
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}/json/new?about:blank", method="PUT")
        return json.load(urllib.request.urlopen(request))["id"]

    def activate(self, tab):
        urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/activate/{tab}").read()

    def close(self):
        self.process.kill()
        self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def control(dump, name):
    for c in dump["controls"]:
        if c["name"] == name:
            return c["rect"]
    raise SystemExit(f"FAIL: no control {name}")


def centre(rect, scale):
    x, y, w, h = rect
    return ((x + w / 2) * scale, (y + h / 2) * scale)


def keep_saved_world(page, scale):
    """A reload's leaving autosave can hold a world a moment newer than the
    save; the game then asks whether to continue it and holds its autosave
    until answered. Cancel keeps the saved world."""
    asked = page.dump()
    if not asked["prompt"]:
        return
    page.tap(*centre(control(asked, "Autosave_Btn_Cancel"), scale))
    page.wait_for("!JSON.parse(window.sprout.dump()).prompt", 10)
    print("  the launch asked to continue the autosave; kept the saved world", flush=True)


def creatures(dump):
    return dump["layers"]["Creatures"]


def view_to_world_x(dump, view_x, view_width):
    camera = dump["camera"]
    return (view_x - view_width / 2) * camera["zoom"] + camera["x"] + camera["offset"][0]


def play(browser, width, height, ratio, tag, server):
    page, tab = browser.page()
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
              mobile=ratio > 1)
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    url = f"http://127.0.0.1:{server.port}/?clock=12:00:00&seed=5"
    first = page.open(url)
    print(f"  {tag}: first frame {first:.0f} ms after navigation (cold cache)", flush=True)
    page.frames(1.0)
    page.shot(f"{tag}_1_loaded")
    scale = height / VIEW_HEIGHT
    view_width = VIEW_HEIGHT * width / height
    size = page.eval("[document.getElementById('canvas').width, document.getElementById('canvas').height]")
    check(size == [width * ratio, height * ratio], f"{tag}: the canvas fills the viewport at the pixel ratio ({size})")

    before = page.dump()
    page.tap(*centre(control(before, "Button_Human"), scale))
    ground = (view_width * 0.4, 400.0)
    page.tap(ground[0] * scale, ground[1] * scale)
    page.frames(0.5)
    placed = page.dump()
    humans = [c for c in creatures(placed) if c["name"].startswith("Creature_Human")]
    check(len(creatures(placed)) == len(creatures(before)) + 1 and humans, f"{tag}: a touch placed a human")
    under = view_to_world_x(placed, ground[0], view_width)
    check(any(abs(h["x"] - under) < 40 for h in humans), f"{tag}: the human stands under the finger "
          f"(x {[round(h['x']) for h in humans]}, finger at {under:.0f})")
    page.shot(f"{tag}_2_placed")

    zoom = placed["camera"]["zoom"]
    mid_x, mid_y = width / 2, height * 0.45
    page.touch("touchStart", [(mid_x - 40, mid_y), (mid_x + 40, mid_y)])
    for step in range(1, 11):
        spread = 40 + step * 20
        page.touch("touchMove", [(mid_x - spread, mid_y), (mid_x + spread, mid_y)])
        time.sleep(0.03)
    page.touch("touchEnd", [])
    page.frames(0.5)
    pinched = page.dump()
    check(pinched["camera"]["zoom"] < zoom, f"{tag}: spreading two fingers zoomed in "
          f"({zoom:.3f} -> {pinched['camera']['zoom']:.3f})")
    page.shot(f"{tag}_3_pinched")

    page.tap(*centre(control(pinched, "Button_Save"), scale))
    page.eval("window.sprout.flushed()", wait=True)
    saved = len(creatures(page.dump()))
    check(page.eval(f"FS.analyzePath('{SAVE_DIR}game-data.json').exists"), f"{tag}: Save wrote game-data.json")
    page.reload()
    page.frames(0.5)
    keep_saved_world(page, scale)
    check(len(creatures(page.dump())) == saved, f"{tag}: a reload found the saved world ({saved} creatures)")
    page.shot(f"{tag}_4_reloaded")

    # Leaving the page by the reload may have autosaved already.
    page.eval(f"if (FS.analyzePath('{SAVE_DIR}autosave.json').exists) FS.unlink('{SAVE_DIR}autosave.json');"
              "Module.sproutFlush();")
    page.eval("window.sprout.flushed()", wait=True)
    other = browser.new_tab()
    browser.activate(other)
    page.wait_for("document.visibilityState == 'hidden'", 10)
    # The hidden tab's event can come late on a busy machine.
    page.wait_for(f"FS.analyzePath('{SAVE_DIR}autosave.json').exists", 30)
    print(f"ok: {tag}: hiding the page wrote the autosave")
    page.eval("window.sprout.flushed()", wait=True)
    browser.activate(tab)
    page.wait_for("document.visibilityState == 'visible'", 10)
    page.reload()
    check(page.eval(f"FS.analyzePath('{SAVE_DIR}autosave.json').exists"),
          f"{tag}: a reload read the autosave from IndexedDB")

    page.eval("navigator.serviceWorker.ready.then(() => true)", wait=True)
    return page


def offline(page, server, tag):
    server.stop()
    first = page.reload()
    page.frames(0.5)
    check(page.eval("!!navigator.serviceWorker.controller"), f"{tag}: the service worker served the page")
    check(len(creatures(page.dump())) > 0, f"{tag}: with the server stopped the game still plays its saved world")
    print(f"  {tag}: first frame {first:.0f} ms after navigation (offline, from the service worker)", flush=True)
    page.shot(f"{tag}_5_offline")


def village_script():
    """Two humans on meadow grown for five game days at time scale 16."""
    lines = ["datetime 480"] + [f"tile {c} 28 Meadow_1" for c in range(70)]
    lines += ["spawn Creature_Human_1 400 448", "spawn Creature_Human_1 600 448", "timescale 16",
              f"frames {5 * 1440 * 60 // 16}", "timescale 1", "save"]
    return lines


def crowd_script():
    """1,000 humans placed along the strip, five a frame, then four seconds of walking."""
    lines = ["datetime 720"] + [f"tile {c} 28 Meadow_1" for c in range(-34, 101)]
    for i in range(1000):
        lines.append(f"spawn Creature_Human_1 {-500 + i * 2} 448")
        if i % 5 == 4:
            lines.append("frames 1")
    return lines + ["frames 240", "save"]


def native_save(lines):
    folder = tempfile.mkdtemp(prefix="sprout-web-save-")
    subprocess.run([SPROUT, "--headless", "--script", "-", "--data-dir", folder, "--seed", "5",
                    "--clock", "12:00:00"], input="\n".join(lines) + "\n", text=True, check=True,
                   stdout=subprocess.DEVNULL)
    text = open(os.path.join(folder, "game-data.json")).read()
    shutil.rmtree(folder, ignore_errors=True)
    return text


def measure(page, lines, what):
    text = native_save(lines)
    page.eval(f"FS.writeFile('{SAVE_DIR}game-data.json', {json.dumps(text)}); Module.sproutFlush();")
    page.eval("window.sprout.flushed()", wait=True)
    page.reload()
    page.frames(1.0)
    page.eval("window.sprout.frameStats()")
    page.frames(5.0)
    print(f"  {what}: {page.eval('window.sprout.frameStats()')} "
          f"({len(creatures(page.dump()))} creatures)", flush=True)
    page.shot(what.replace(" ", "_").replace(",", ""))


def page_checks(browser, server):
    """The language from the browser's, the first touch's end unlocks sound,
    pages open through window.open, Exit ends the game with the autosave and
    the page offers to play again, and a phone held upright is asked to turn."""
    page, _ = browser.page()
    page.call("Emulation.setDeviceMetricsOverride", width=1280, height=720, deviceScaleFactor=1, mobile=False)
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    agent = page.eval("navigator.userAgent")
    page.call("Emulation.setUserAgentOverride", userAgent=agent, acceptLanguage="de-DE,de")
    page.open(f"http://127.0.0.1:{server.port}/?clock=12:00:00&seed=5")
    check(page.dump()["lang"] == "de", "the game speaks the browser's first language")
    renderer = page.eval("(() => { const g = document.createElement('canvas').getContext('webgl');"
                         " const e = g.getExtension('WEBGL_debug_renderer_info');"
                         " return g.getParameter(e.UNMASKED_RENDERER_WEBGL); })()")
    check("SwiftShader" in renderer, f"the page draws through WebGL on SwiftShader ({renderer})")
    manifest = page.call("Page.getAppManifest")
    icons = json.loads(manifest.get("data") or "{}").get("icons", [])
    check(not manifest.get("errors") and {i["sizes"] for i in icons} == {"192x192", "512x512"},
          f"the page is installable: its manifest reads without errors and names both icons {manifest.get('errors')}")
    scale = 720 / VIEW_HEIGHT
    sound = "Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state"
    check(page.eval(sound) == "suspended", "sound waits for a gesture")
    page.tap(600 * scale, 200 * scale)
    page.wait_for(f"({sound}) == 'running'", 5)
    print("ok: the first touch's end unlocked the sound")

    page.eval("window.sproutOpened = []; window.open = function (u) { window.sproutOpened.push(u); return null; };")
    page.tap(*centre(control(page.dump(), "SettingButton"), scale))
    page.tap(*centre(control(page.dump(), "Button_Website"), scale))
    opened = page.eval("window.sproutOpened")
    check(len(opened) == 1 and opened[0].startswith("https://") and opened == page.dump()["opened_urls"],
          f"the web site opened through window.open ({opened})")
    page.shot("desktop_6_settings_de")

    page.tap(*centre(control(page.dump(), "Button_Exit"), scale))
    page.wait_for("getComputedStyle(document.getElementById('closed')).display == 'flex'", 10)
    check(page.eval(f"FS.analyzePath('{SAVE_DIR}autosave.json').exists"), "Exit wrote the autosave")
    page.shot("desktop_7_closed")
    print("ok: Exit ended the game and the page offers to play again")

    page.call("Page.navigate", url=f"http://127.0.0.1:{server.port}/?seed=many")
    said = page.wait_for("(t => t.includes('cannot start') && t)(document.getElementById('loading').textContent)", 20)
    check("seed" in said, f"a game that cannot start says why on the page ({said!r})")

    # A slow network: the bar fills while the files come.
    page.call("Network.enable")
    page.call("Network.setCacheDisabled", cacheDisabled=True)
    page.call("Network.setBypassServiceWorker", bypass=True)
    page.call("Network.emulateNetworkConditions", offline=False, latency=20, downloadThroughput=600_000,
              uploadThroughput=600_000)
    page.call("Page.navigate", url=f"http://127.0.0.1:{server.port}/?fresh")
    filled = page.wait_for("(w => w > 5 && w < 95 && w)(parseFloat(document.getElementById('fill').style.width))", 20)
    page.shot("desktop_8_loading")
    print(f"ok: the loading bar fills as the data comes ({filled:.0f} %)")
    page.wait_for("window.sprout && window.sprout.firstFrameMs", 60)
    page.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1, uploadThroughput=-1)

    page.call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=2, mobile=True)
    page.wait_for("getComputedStyle(document.getElementById('turn')).display == 'flex'", 10)
    page.shot("phone_upright")
    print("ok: a phone held upright is asked to turn")


def sizes():
    total = 0
    for name in sorted(os.listdir(SITE)):
        data = open(os.path.join(SITE, name), "rb").read()
        packed = len(gzip.compress(data, 9))
        total += packed
        print(f"  {name}: {len(data)} bytes, {packed} after gzip")
    print(f"  all files: {total / 1e6:.2f} MB after gzip", flush=True)
    return total


def main():
    if not CHROMIUM:
        print("web test skipped: chromium is missing (scripts/setup web installs it)")
        return
    os.makedirs(SHOTS, exist_ok=True)
    total = sizes()
    check(total <= 2_000_000, "all files are at most 2 MB after gzip")
    for width, height, ratio, tag in ((1280, 720, 1, "desktop"), (844, 390, 2, "phone")):
        browser = Browser()
        server = Server()
        try:
            page = play(browser, width, height, ratio, tag, server)
            if tag == "desktop" and SPROUT:
                measure(page, village_script(), "grown village")
                measure(page, crowd_script(), "1,000 humans")
            offline(page, server, tag)
        finally:
            browser.close()
    browser, server = Browser(), Server()
    try:
        page_checks(browser, server)
    finally:
        browser.close()
        server.stop()
    print("PASS")


main()
