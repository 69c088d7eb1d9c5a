#!/bin/sh
# The game in a real window under Xvfb, played with real input (xdotool):
# pick the human, click the world, turn the wheel, drag to look around; a
# dump after each step shows what the game made of it.
# usage: real_window_test.sh SPROUT_BINARY
set -eu
bin=$(realpath "$1")
if [ -z "${SPROUT_INSIDE_XVFB:-}" ]; then
    export SPROUT_INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"  # the X libraries' own
work=$(mktemp -d)
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "real window: $*" >&2
    [ -f "$work/game.err" ] && tail -n 20 "$work/game.err" >&2
    exit 1
}

printf '{"datetime":720}' >"$work/game-data.json"
mkfifo "$work/script"
"$bin" --script - --data-dir "$work" --seed 3 --clock 12:00:00 <"$work/script" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
exec 3>"$work/script"

# Runs some frames and dumps; prints the dump's one line once written whole.
# Dumps are numbered through a file: callers run in subshells.
echo 0 >"$work/count"
dump() {
    n=$(($(cat "$work/count") + 1))
    echo "$n" >"$work/count"
    printf 'frames %s\ndump %s/d%s.json\ndump %s/d%s.done\n' "${1:-10}" "$work" "$n" "$work" "$n" >&3
    tries=0
    while [ ! -f "$work/d$n.done" ]; do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended early"
        tries=$((tries + 1))
        [ "$tries" -gt 1200 ] && fail "no dump after 120 s"
        sleep 0.1
    done
    cat "$work/d$n.json"
}
# Dumps until the dump matches a pattern (input arrives when it arrives).
wait_for() {
    pattern=$1
    what=$2
    for _ in $(seq 1 60); do
        d=$(dump 10)
        if printf '%s' "$d" | grep -q -- "$pattern"; then
            printf '%s' "$d"
            return 0
        fi
    done
    fail "never saw $what"
}
number() { printf '%s' "$1" | grep -o "$2" | head -n 1 | sed 's/.*://'; }
camera_x() { number "$1" '"camera":{"x":[-0-9.e]*'; }
camera_zoom() { number "$1" '"zoom":[-0-9.e]*'; }

d=$(dump 30)
win=$(xdotool search --sync --onlyvisible --name '^Sprout$' | head -n 1)
[ -n "$win" ] || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$win")"
# View units to window pixels: the view is 600 units high.
scale=$(awk "BEGIN { print $HEIGHT / 600 }")
view_w=$(awk "BEGIN { print 600 * $WIDTH / $HEIGHT }")
rect=$(printf '%s' "$d" | grep -o '"name":"Button_Human","rect":\[[^]]*\]' | sed 's/.*\[//; s/\]//')
[ -n "$rect" ] || fail "no Button_Human in the dump"
hx=$(echo "$rect" | awk -F, -v s="$scale" '{ printf "%d", ($1 + $3 / 2) * s }')
hy=$(echo "$rect" | awk -F, -v s="$scale" '{ printf "%d", ($2 + $4 / 2) * s }')

# 1. Pick the human.
xdotool mousemove --window "$win" "$hx" "$hy" click 1
d=$(wait_for '"active_menu":"Creature_Human_1"' "the human selected")
printf '%s' "$d" | grep -q '"highlight":"Button_Human"' || fail "no highlight on the human"

# 2. Click the world: a human stands on the ground under the click.
cx=$(camera_x "$d")
zoom=$(camera_zoom "$d")
px=400
py=150
want=$(awk "BEGIN { print ($px / $scale - $view_w / 2) * $zoom + $cx }")
xdotool mousemove --window "$win" "$px" "$py" click 1
d=$(wait_for '"name":"Creature_Human_1_' "a human placed")
got=$(number "$d" '"name":"Creature_Human_1_[^"]*","x":[-0-9.e]*')
awk "BEGIN { d = $got - $want; exit !(d < 30 && d > -30) }" || fail "the human stands at $got, the click was over $want"
printf '%s' "$d" | grep -q '"name":"Creature_Human_1_[^"]*","x":[-0-9.e]*,"y":448' || fail "the human is not on the ground"

# 3. Put the tool away, then zoom in with the wheel.
xdotool mousemove --window "$win" "$hx" "$hy" click 1
d=$(wait_for '"active_menu":null' "the human put away")
xdotool mousemove --window "$win" 640 300 click 4 click 4 click 4
d=$(wait_for '"zoom":1.54' "the wheel zooming in")

# 4. Drag to the left: the world follows the finger, the camera moves right.
before=$(camera_x "$d")
xdotool mousemove --window "$win" 900 300 mousedown 1
for x in 860 820 780 740 700; do xdotool mousemove --window "$win" "$x" 300; done
xdotool mouseup 1
for _ in $(seq 1 60); do
    d=$(dump 10)
    after=$(camera_x "$d")
    awk "BEGIN { exit !($after > $before + 50) }" && break
done
awk "BEGIN { exit !($after > $before + 50) }" || fail "the drag did not pan: $before -> $after"
printf '%s' "$d" | grep -q '"events":\[\]' || fail "the released touch is still held by the camera"
count=$(printf '%s' "$d" | grep -o '"name":"Creature_Human_1_' | wc -l)
[ "$count" -eq 1 ] || fail "$count humans: a press with no tool placed one"

echo "quit" >&3
exec 3>&-
wait "$game_pid" || fail "the game exited with an error"
game_pid=""
echo "real window: ok after $(cat "$work/count") dumps"
