#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer in a Wine prefix (wine-test.sh makes the prefix and the display):
#   smoke.sh piyomoji-<version>-setup.exe
# installs silently, starts the installed game and waits for its start screen, checks that the
# shipped files were brought into the user's folder as they are (code page 932, CR LF), then
# uninstalls silently and checks that the user's files stayed.
set -euo pipefail
setup=$1
: "${WINEPREFIX:?run from wine-test.sh}"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

installed="$WINEPREFIX/drive_c/Program Files/piyomoji"
user_folder=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n1)
data="$user_folder/AppData/Local/piyomoji"

echo "installer: $(du -h "$setup" | cut -f1) ($(stat -c %s "$setup") bytes)"
wine "$setup" /S
wineserver -w
for f in bin/piyomoji.exe bin/platforms/qwindows.dll bin/Qt6Core.dll share/piyomoji/doubutu.bmp \
         share/piyomoji/piyomoji.dat uninstall.exe; do
    [ -f "$installed/$f" ] || fail "not installed: $f"
done
shortcut=$(find "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu" -name '*.lnk' 2>/dev/null | head -n1)
[ -n "$shortcut" ] && ok "Start menu entry $(basename "$shortcut")" || fail "no Start menu entry"

# Start to window visible: the start screen's title on the X display.
started=$(date +%s%N)
wine "$installed/bin/piyomoji.exe" &
game=$!
shown=""
for _ in $(seq 1 600); do
    if xwininfo -root -tree 2>/dev/null | grep -q "ぴよもじ"; then
        shown=$(( ($(date +%s%N) - started) / 1000000 ))
        break
    fi
    kill -0 $game 2>/dev/null || break
    sleep 0.1
done
if [ -n "$shown" ]; then
    ok "start screen shown after $shown ms"
    command -v import >/dev/null && [ -n "${PIYO_SHOTS:-}" ] &&
        import -window root "$PIYO_SHOTS/wine-start-screen.png" 2>/dev/null || true
else
    fail "the game showed no window within 60 s"
fi
sleep 1
kill $game 2>/dev/null || true
wineserver -k 2>/dev/null || true
wait $game 2>/dev/null || true

# Installed under Program Files, the game keeps its files in the user's own folder.
for f in doubutu.bmp doubutu.txt seikai.wav piyomoji.dat piyosiyou.dat; do
    [ -f "$data/$f" ] || fail "not brought into the user's folder: $f"
done
if [ -f "$data/piyomoji.dat" ]; then
    cmp -s "$data/piyomoji.dat" "$installed/share/piyomoji/piyomoji.dat" &&
        [ "$(tail -c2 "$data/piyomoji.dat" | od -An -tx1 | tr -d ' ')" = 0d0a ] &&
        ok "records file in the user's folder, code page 932 with CR LF" ||
        fail "records file in the user's folder differs or lacks CR LF"
fi

wine "$installed/uninstall.exe" /S
wineserver -w
sleep 2 # the uninstaller runs on from a copy of itself
wineserver -w
[ ! -e "$installed/bin" ] && ok "uninstalled" || fail "bin/ is still there after uninstalling"
[ -f "$data/piyomoji.dat" ] && ok "the user's records stayed" || fail "the user's records went"

[ $failures -eq 0 ]
