#!/bin/sh
# A save of 100,000 humans loads and runs its first frame within 1 GB of
# address space (ulimit -v), and every saved human is in the world.
# Not for a sanitised build: AddressSanitizer reserves terabytes of
# address space for itself.
# usage: big_save_memory_test.sh SPROUT_BINARY [HUMANS] [LIMIT_KB]
set -eu
bin=$(realpath "$1")
humans=${2:-100000}
limit_kb=${3:-1048576}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$(dirname "$0")/big_save.py" "$bin" "$work" "$humans"
# The counts, not a dump: a dump of every human takes more than the frame.
printf 'frames 1\nstats\nquit\n' >"$work/first.script"
if ! (ulimit -v "$limit_kb" && exec "$bin" --headless --script "$work/first.script" --data-dir "$work" \
    --seed 3 --clock 12:00:00 >"$work/out" 2>&1); then
    tail -n 5 "$work/out" >&2
    echo "FAIL: $humans humans did not load and run a frame within $limit_kb KB" >&2
    exit 1
fi
# stats: frame, datetime, creatures, natures, buildings behind and in front, specials.
count=$(awk 'NF == 7 && $1 ~ /^[0-9]+$/ { n = $3 } END { print n + 0 }' "$work/out")
[ "$count" -eq "$humans" ] || { echo "FAIL: $count of $humans humans in the world" >&2; exit 1; }
echo "ok: $humans humans within $limit_kb KB"
