#!/bin/sh
# The program's command line as a player meets it: what --help, --version
# and --list-kinds print, and the one-line refusals with their exit status.
# No start may leave an unseen game running: each run here must end by itself.
#
# usage: command_line_test.sh SPROUT VERSION
set -eu
SPROUT=$1
VERSION=$2
WORK=$(mktemp -d)
trap 'chmod -R u+w "$WORK" 2>/dev/null; rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# expect STATUS PATTERN ARGS...: the run ends within 60 s with STATUS and
# its standard error matches PATTERN in one line.
expect() {
    want=$1 pattern=$2
    shift 2
    status=0
    timeout 60 "$SPROUT" "$@" </dev/null >"$WORK/out" 2>"$WORK/err" || status=$?
    [ "$status" -ne 124 ] || fail "sprout $* did not end"
    [ "$status" -eq "$want" ] || fail "sprout $*: status $status, not $want ($(cat "$WORK/err"))"
    grep -q -- "$pattern" "$WORK/err" || fail "sprout $*: '$(cat "$WORK/err")' does not say '$pattern'"
}

[ "$("$SPROUT" --version)" = "sprout $VERSION" ] || fail "--version says '$("$SPROUT" --version)'"
"$SPROUT" --help >"$WORK/help"
for word in --data-dir --lang --platform --clock --seed --window-size --frame-stats --script --headless \
            --list-kinds --version F11 Alt+Enter Esc game-data.json README; do
    grep -q -- "$word" "$WORK/help" || fail "--help does not mention $word"
done
"$SPROUT" --list-kinds >"$WORK/kinds"
grep -qx Creature_Rabbit "$WORK/kinds" || fail "--list-kinds has no Creature_Rabbit"
grep -qx Special_UFO "$WORK/kinds" || fail "--list-kinds has no Special_UFO"

# No display: never the offscreen driver, one line and exit 1.
(
    unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
    expect 1 "cannot open a window: no display; use --headless for the driver" --data-dir "$WORK/d1"
    lines=$(grep -c "sprout:" "$WORK/err")
    [ "$lines" -eq 1 ] || fail "no display: $lines lines of ours: $(cat "$WORK/err")"
)

# The data folder: made with its parents, or one line and exit 1.
printf 'frames 1\n' | "$SPROUT" --headless --script - --data-dir "$WORK/new/a/b" 2>/dev/null ||
    fail "a new --data-dir failed"
[ -d "$WORK/new/a/b" ] || fail "the --data-dir was not made"
: >"$WORK/a-file"
expect 1 "cannot make the data folder" --headless --script - --data-dir "$WORK/a-file/sub"

expect 2 "cannot read script" --headless --script "$WORK"
expect 2 "unknown --platform 'Amiga'" --platform Amiga
expect 2 "'--lang' needs a value" --lang --headless --script -
printf 'frames 1\n' >"$WORK/one"
expect 0 "unknown --lang 'xx' (known: en, de, fr, es, ru); playing in English" \
    --headless --script "$WORK/one" --lang xx --data-dir "$WORK/d2"
printf "frames 1 # one\nframes 9223372036854775807\n" >"$WORK/long"
expect 2 "script line 2: .*19 days" --headless --script "$WORK/long" --data-dir "$WORK/d3"
# One game to a data folder: a second says so in one line and exits 1; the
# folder is free again once the first has gone.
mkdir "$WORK/shared"
sleep 30 | "$SPROUT" --headless --script - --data-dir "$WORK/shared" 2>/dev/null &
first=$!
for _ in $(seq 1 100); do [ -e "$WORK/shared/sprout.lock" ] && break; sleep 0.1; done
sleep 1
expect 1 "another Sprout is running on $WORK/shared" --headless --script "$WORK/one" --data-dir "$WORK/shared"
[ "$(grep -c "sprout:" "$WORK/err")" -eq 1 ] || fail "the second game said more: $(cat "$WORK/err")"
kill "$first" 2>/dev/null || true
wait "$first" 2>/dev/null || true
expect 0 "" --headless --script "$WORK/one" --data-dir "$WORK/shared"
echo "ok: the command line says what it does"
