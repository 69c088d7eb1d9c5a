#!/bin/sh
# Builds the browser's page (scripts/web) and plays it in headless Chromium
# (web_test.py). Skipped, with one line saying why, where the packages are
# missing or the SDL2 family for the browser has not been built yet: that
# takes minutes once, and `scripts/web` (or `scripts/web prefix`) does it.
# usage: web_test.sh NATIVE_SPROUT SHOTS_DIR
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
skip() { echo "web test skipped: $1"; exit 77; }
command -v emcc >/dev/null || skip "emscripten is missing (scripts/setup web installs it)"
command -v chromium >/dev/null || skip "chromium is missing (scripts/setup web installs it)"
command -v pyftsubset >/dev/null || skip "fonttools is missing (scripts/setup web installs it)"
command -v oggenc >/dev/null || skip "vorbis-tools is missing (scripts/setup web installs it)"
/usr/bin/python3 -c "import websocket" 2>/dev/null || skip "python3-websocket is missing (scripts/setup web installs it)"
"$root/scripts/web" check >/dev/null || skip "the SDL2 family for the browser is not built yet (scripts/web prefix builds it once, in about 4 minutes)"
"$root/scripts/web" >"$2.build.log" 2>&1 || { tail -n 30 "$2.build.log"; echo "FAIL: scripts/web"; exit 1; }
exec /usr/bin/python3 "$root/tests/web/web_test.py" "$root/build/web" "$2" "$1"
