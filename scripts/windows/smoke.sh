#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer in a Wine prefix (wine-test.sh makes the prefix and the display):
#   smoke.sh piyomoji-<version>-setup.exe [bare_window.exe]
# installs silently, measures the installed game's start to its window against a bare Qt
# window built the same way (when given), plays one quiz by keyboard with the records table
# switched on in the registry, checks the records file the game wrote (code page 932, CR LF)
# and the setting in the registry, then uninstalls silently and checks that the user's files
# stayed.
set -euo pipefail
command -v xdotool >/dev/null || { echo "FAIL: xdotool is missing (scripts/windows/toolchain.sh installs it)"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
setup=$1
bare=${2:-}
: "${WINEPREFIX:?run from wine-test.sh}"
rounds=${PIYO_START_ROUNDS:-3}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

installed="$WINEPREFIX/drive_c/Program Files/piyomoji"
user_folder=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n1)
data="$user_folder/AppData/Local/piyomoji"
key='HKCU\Software\kotopiapri\password'

# One Wine server for the whole run, as on a Windows that is already up: every start below
# pays for the program alone, not for bringing up Wine.
wineserver -w
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT

echo "installer: $(du -h "$setup" | cut -f1) ($(stat -c %s "$setup") bytes)"
wine "$setup" /S
for f in bin/piyomoji.exe bin/platforms/qwindows.dll bin/Qt6Core.dll bin/translations/qtbase_ja.qm \
         share/piyomoji/doubutu.bmp \
         share/piyomoji/piyomoji.dat uninstall.exe; do
    [ -f "$installed/$f" ] || fail "not installed: $f"
done
# What the optional modules bring, where this Qt for Windows has them: SVG pictures, the chart,
# reading aloud through SAPI (and not Qt's stand-in engine).
qt=${PIYOMOJI_CACHE:-$HOME/.cache/piyomoji}/qt-6.4.2-mingw
for f in plugins/imageformats/qsvg.dll bin/Qt6Charts.dll plugins/texttospeech/qtexttospeech_sapi.dll; do
    [ -f "$qt/$f" ] || continue
    [ -f "$installed/bin/${f#*/}" ] && ok "installed: bin/${f#*/}" || fail "not installed: bin/${f#*/}"
done
[ ! -e "$installed/bin/texttospeech/qtexttospeech_mock.dll" ] || fail "Qt's stand-in speech engine is installed"
shortcut=$(find "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu" -name '*.lnk' 2>/dev/null | head -n1)
[ -n "$shortcut" ] && ok "Start menu entry $(basename "$shortcut")" || fail "no Start menu entry"

# Milliseconds from the start of a Windows program to its window on the display, or nothing
# when none showed within 60 s. The program is ended afterwards.
start_to_window() {
    local exe=$1 title=$2 started pid shown="" deadline=$((SECONDS + 60))
    started=$(date +%s%N)
    wine "$exe" >/dev/null 2>&1 &
    pid=$!
    while [ $SECONDS -lt $deadline ]; do
        if [ -n "$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n1)" ]; then
            shown=$(( ($(date +%s%N) - started) / 1000000 ))
            break
        fi
        kill -0 $pid 2>/dev/null || break
        sleep 0.02
    done
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    sleep 0.5
    echo "$shown"
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }

# The first start brings the shipped files into the user's folder; it is not timed.
first=$(start_to_window "$installed/bin/piyomoji.exe" 'Ver 1\.1$')
[ -n "$first" ] && ok "start screen shown (first start, ${first} ms)" ||
    fail "the game showed no window within 60 s"
if [ -n "$first" ]; then
    game_ms=() bare_ms=()
    [ -n "$bare" ] && cp "$bare" "$installed/bin/bare_window.exe"
    for round in $(seq 1 "$rounds"); do
        # Alternating the order, so that a busy machine weighs on both alike.
        if [ $((round % 2)) -eq 1 ]; then
            game_ms+=("$(start_to_window "$installed/bin/piyomoji.exe" 'Ver 1\.1$')")
            [ -n "$bare" ] && bare_ms+=("$(start_to_window "$installed/bin/bare_window.exe" '^bare_window$')")
        else
            [ -n "$bare" ] && bare_ms+=("$(start_to_window "$installed/bin/bare_window.exe" '^bare_window$')")
            game_ms+=("$(start_to_window "$installed/bin/piyomoji.exe" 'Ver 1\.1$')")
        fi
    done
    rm -f "$installed/bin/bare_window.exe"
    game=$(printf '%s\n' "${game_ms[@]}" | grep . | median)
    echo "start to window under Wine: game ${game:-?} ms (${game_ms[*]})"
    if [ -n "$bare" ]; then
        bare_m=$(printf '%s\n' "${bare_ms[@]}" | grep . | median)
        echo "start to window under Wine: bare Qt window ${bare_m:-?} ms (${bare_ms[*]})"
        [ -n "$game" ] && [ -n "$bare_m" ] &&
            echo "ratio game / bare window: $(awk -v g="$game" -v b="$bare_m" 'BEGIN { printf "%.2f", g / b }')"
    fi
fi

# Installed under Program Files, the game keeps its files in the user's own folder.
for f in doubutu.bmp doubutu.txt seikai.wav piyomoji.dat piyosiyou.dat; do
    [ -f "$data/$f" ] || fail "not brought into the user's folder: $f"
done

# One quiz by keyboard with the records table switched on: the score screen appends the quiz
# to the shared records file.
wine reg add "$key" /v seiseki_siyou /t REG_SZ /d True /f >/dev/null 2>&1
before=$(stat -c %s "$data/piyomoji.dat" 2>/dev/null || echo 0)
wine "$installed/bin/piyomoji.exe" >/dev/null 2>&1 &
game_pid=$!
if "$here/keyboard-quiz.sh" 120; then
    ok "one quiz played by keyboard"
    command -v import >/dev/null && [ -n "${PIYO_SHOTS:-}" ] &&
        import -window root "$PIYO_SHOTS/wine-score-screen.png" 2>/dev/null || true
else
    fail "the quiz could not be played by keyboard"
fi
sleep 1
kill $game_pid 2>/dev/null || true
wait $game_pid 2>/dev/null || true

# Every line ends in CR LF, the text is code page 932, and what the quiz added names its
# script, ひらがな.
if [ -f "$data/piyomoji.dat" ] && python3 - "$data/piyomoji.dat" "$before" <<'PY'
import sys
raw = open(sys.argv[1], "rb").read()
added = raw[int(sys.argv[2]):]
assert added, "nothing was added"
assert raw.endswith(b"\r\n"), "no CR LF at the end"
assert raw.count(b"\n") == raw.count(b"\r\n"), "a line ends in LF alone"
assert "ひらがな".encode("cp932") in added, f"the new record lacks ひらがな in code page 932: {added!r}"
raw.decode("cp932")
PY
then
    ok "the quiz is in the records file: code page 932, CR LF ($(tail -c +$((before + 1)) "$data/piyomoji.dat" | iconv -f CP932 -t UTF-8 | tr -d '\r' | paste -sd ' '))"
else
    fail "no new record in code page 932 with CR LF in $data/piyomoji.dat"
fi
if reg=$(wine reg query "$key" /v seiseki_siyou 2>/dev/null | tr -d '\r') &&
   grep -q 'seiseki_siyou.*REG_SZ.*True' <<<"$reg"; then
    ok "registry: $(grep seiseki_siyou <<<"$reg" | xargs)"
else
    fail "reg query shows no seiseki_siyou = True under $key"
fi

wine "$installed/uninstall.exe" /S
# The uninstaller runs on from a copy of itself after the first process has ended.
for _ in $(seq 1 300); do
    [ -e "$installed/bin" ] || break
    sleep 0.1
done
[ ! -e "$installed/bin" ] && ok "uninstalled" || fail "bin/ is still there after uninstalling"
[ -f "$data/piyomoji.dat" ] && ok "the user's records stayed" || fail "the user's records went"

[ $failures -eq 0 ]
