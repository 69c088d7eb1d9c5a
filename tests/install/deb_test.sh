#!/bin/sh
# The Debian package: `cpack -G DEB` builds it with dependencies from
# dpkg-shlibdeps, and lintian finds no error in it.
#
# usage: deb_test.sh BUILD_DIR
set -eu
BUILD=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cd "$WORK"
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK" >"$WORK/cpack.log" 2>&1 || fail "$(cat "$WORK/cpack.log")"
DEB=$(ls "$WORK"/sprout_*.deb)
depends=$(dpkg-deb -f "$DEB" Depends)
echo "Depends: $depends"
for lib in libc6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0; do
    echo "$depends" | grep -q "$lib" || fail "no $lib among the dependencies"
done
dpkg-deb -c "$DEB" | grep -q "./usr/share/applications/games.sproutstudio.Sprout.desktop" || fail "no desktop entry"
lintian --no-tag-display-limit "$DEB" >"$WORK/lintian" 2>&1 || true
cat "$WORK/lintian"
if grep -q "^E: " "$WORK/lintian"; then fail "lintian reports errors"; fi
echo "ok: $(basename "$DEB") built, lintian reports no error"
