#!/bin/sh
# The window's renderer on a virtual screen, where GL is Mesa's processor
# rasteriser: `auto` and `software` draw with SDL's software renderer,
# `gpu` with GL all the same; each draws the world (a screenshot of a few
# humans at noon, kept in build/screenshots/renderer_*.png to look at).
# usage: renderer_window_test.sh SPROUT_BINARY SHOT_DIR
set -eu
bin=$(realpath "$1")
shots=$2
if [ -z "${SPROUT_INSIDE_XVFB:-}" ]; then
    export SPROUT_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"  # the X and GL libraries' own
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "renderer window: $*" >&2
    exit 1
}
for case in auto:software software:software gpu:opengl; do
    choice=${case%%:*}
    want=${case#*:}
    shot="$shots/renderer_$choice.png"
    rm -f "$shot"
    printf '{"datetime":720}' >"$work/game-data.json"
    printf 'spawn Creature_Human_1 300 448\nspawn Creature_Human_Lady 420 448\nspawn Creature_Deer 540 448\nframes 30\nscreenshot %s\nquit\n' \
        "$shot" >"$work/shot.script"
    out=$("$bin" --script "$work/shot.script" --data-dir "$work" --seed 3 --clock 12:00:00 --frame-stats \
        --renderer "$choice" 2>"$work/err") || fail "--renderer $choice: the game failed: $(tail -n 5 "$work/err")"
    printf '%s\n' "$out" | grep -q "^sprout: renderer $want\$" || fail "--renderer $choice drew with: $out"
    [ -f "$shot" ] || fail "--renderer $choice: no screenshot"
    # A drawn world of sky, ground and three creatures compresses to well
    # over this; a blank frame to a few hundred bytes.
    [ "$(wc -c <"$shot")" -gt 20000 ] || fail "--renderer $choice: the screenshot is nearly empty"
done
echo "renderer window: ok"
