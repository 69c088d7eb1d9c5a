#!/bin/sh
# The installed game as a player gets it: `cmake --install` into a scratch
# prefix, the tree moved elsewhere, the game run from a third folder; the
# desktop's files in place and valid; without its assets, one line and exit 1.
#
# usage: install_test.sh BUILD_DIR
set -eu
BUILD=$1
ID=games.sproutstudio.Sprout
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$BUILD" --prefix "$WORK/prefix" >/dev/null
mv "$WORK/prefix" "$WORK/moved"
TREE=$WORK/moved

for f in bin/sprout share/sprout/atlas.png share/sprout/icon.png share/sprout/translations/en.csv \
         share/sprout/sounds/click.wav share/applications/$ID.desktop share/metainfo/$ID.metainfo.xml \
         share/doc/sprout/copyright share/doc/sprout/LICENSE share/man/man6/sprout.6.gz; do
    [ -f "$TREE/$f" ] || fail "$f is not installed"
done
ls "$TREE"/share/sprout/fonts/*.otf >/dev/null 2>&1 || fail "no font is installed"
for size in 16 32 48 64 128 256 512; do
    icon=$TREE/share/icons/hicolor/${size}x${size}/apps/$ID.png
    [ -f "$icon" ] || fail "no $size icon"
    # the PNG header's width and height, big-endian at bytes 16 and 20
    dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
    expected="0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))"
    [ "$dims" = "$expected" ] || fail "the $size icon is $dims"
done

# Run from a third folder, with nothing of the build tree in reach.
mkdir "$WORK/elsewhere"
cd "$WORK/elsewhere"
printf 'frames 30\ndump -\n' | env -u SPROUT_DATA_DIR "$TREE/bin/sprout" --headless --script - \
    --data-dir "$WORK/data" --lang de >"$WORK/out" 2>"$WORK/err" || fail "the installed game failed: $(cat "$WORK/err")"
grep -q '"lang":"de"' "$WORK/out" || fail "no German dump: $(head -c 300 "$WORK/out")"
if grep -v "No saved data" "$WORK/err" | grep -q .; then fail "the installed game complained: $(cat "$WORK/err")"; fi

# The same program without any of its assets: one line naming every place, exit 1.
mkdir -p "$WORK/lonely/bin"
cp "$TREE/bin/sprout" "$WORK/lonely/bin/"
status=0
printf 'frames 1\n' | env -u SPROUT_DATA_DIR "$WORK/lonely/bin/sprout" --headless --script - \
    --data-dir "$WORK/data2" >/dev/null 2>"$WORK/err" || status=$?
[ "$status" -eq 1 ] || fail "without assets the exit status is $status"
[ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "without assets: $(cat "$WORK/err")"
grep -q "$WORK/lonely/share/sprout" "$WORK/err" || fail "the line does not name ../share/sprout: $(cat "$WORK/err")"
grep -q "$WORK/lonely/bin/assets" "$WORK/err" || fail "the line does not name the folder beside: $(cat "$WORK/err")"
# SPROUT_DATA_DIR comes first.
printf 'frames 1\n' | SPROUT_DATA_DIR="$TREE/share/sprout" "$WORK/lonely/bin/sprout" --headless --script - \
    --data-dir "$WORK/data2" >/dev/null 2>&1 || fail "SPROUT_DATA_DIR was not used"

desktop-file-validate "$TREE/share/applications/$ID.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$TREE/share/metainfo/$ID.metainfo.xml" >"$WORK/as" 2>&1 || fail "$(cat "$WORK/as")"
echo "ok: installed, moved and run from $WORK/elsewhere; desktop entry and metainfo valid"
