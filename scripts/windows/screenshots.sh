#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the Windows game on this X display (wine-test.sh --shots makes the Wine prefix,
# the display and its window manager): the start screen with its backdrop, the progress
# screen's chart and the reading-aloud dialog, each as the whole screen, into FOLDER as
# <screen>-<width>x<height>.png.
#   screenshots.sh FOLDER
# The game runs from a copy of build-windows/piyomoji/ in a folder of its own; the grown-ups'
# screens are shown by the build's show_screens.exe, past the gate.
set -euo pipefail
command -v import >/dev/null || { echo "screenshots: ImageMagick's import is missing" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${PIYO_WINDOWS_OUT:-$root/build-windows}
shots=$1
mkdir -p "$shots"
size=$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*x[0-9]*\) .*/\1/p')
game=$(mktemp -d /tmp/piyomoji-shots.XXXXXX)
trap 'rm -rf "$game"' EXIT
cp -r "$out/piyomoji/." "$game/"

status=0
# Starts a program, waits for its window (by title) and for it to settle, takes the screen.
shoot() {
    local name=$1 title=$2 pid id="" deadline=$((SECONDS + 90))
    shift 2
    "$@" >/dev/null 2>&1 &
    pid=$!
    while [ $SECONDS -lt $deadline ] && [ -z "$id" ]; do
        id=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n1) || true
        sleep 0.2
    done
    if [ -n "$id" ]; then
        xdotool windowactivate "$id" 2>/dev/null || true
        sleep 4
        import -window root "$shots/$name-$size.png"
        echo "screenshot: $shots/$name-$size.png"
    else
        echo "screenshots: no window '$title' for $name" >&2
        status=1
    fi
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    sleep 1
}
shoot start 'Ver 1\.1$' wine "$game/piyomoji.exe"
shoot progress '学習のようす' "$here/wine-exec.sh" "$out/build/show_screens.exe" progress
shoot reading '^よみあげ$' "$here/wine-exec.sh" "$out/build/show_screens.exe" reading
exit $status
