#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Windows build under Wine on a private X display, in a Wine prefix made afresh for
# this run and removed afterwards:
#   1. the tests of build-windows/build as Windows programs (extra arguments go to ctest);
#   2. the registry holds the setting the tests wrote (read back with Windows' reg);
#   3. when the installer is there, the smoke test (smoke.sh): it installs silently, times the
#      installed game's start against a bare Qt window, plays one quiz by keyboard and checks
#      the records file and the registry.
# scripts/windows/build.sh makes both first.
#   wine-test.sh --shots FOLDER   takes screenshots.sh's screenshots instead, on a display of
#                                 $PIYO_SCREEN (1024x768 unless said otherwise)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/scripts/windows
out=${PIYO_WINDOWS_OUT:-$root/build-windows}

if [ -z "${PIYO_INSIDE_XVFB:-}" ]; then
    PIYO_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 ${PIYO_SCREEN:-1024x768}x24" "$0" "$@"
fi

WINEPREFIX=$(mktemp -d /tmp/piyomoji-wine.XXXXXX)
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and Wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
wm=
cleanup() {
    wineserver -k 2>/dev/null || true
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
# A window manager, as on a desktop: the keyboard goes to the window it activates.
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    wm=$!
fi

# A Windows without Japanese fonts, where the game must fall back on the IPA fonts it ships:
# Wine would otherwise lend it Linux's own, taking every font in fontconfig's folders (it reads
# their caches, past fontconfig's rules), and the shipped ones would go untried. So Wine is
# given only the folders that hold no Japanese font.
fonts_conf=$WINEPREFIX/no-japanese-fonts.conf
{
    echo '<?xml version="1.0"?>'
    echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
    echo '<fontconfig>'
    japanese=$(fc-list :lang=ja file | sed 's/: *$//' | xargs -r -d '\n' -n1 dirname | sort -u)
    fc-list : file | sed 's/: *$//' | xargs -r -d '\n' -n1 dirname | sort -u |
        grep -vxF -e "${japanese:-/nowhere}" | sed 's|.*|  <dir>&</dir>|' || true
    echo "  <cachedir>$WINEPREFIX/fontconfig</cachedir>"
    echo '</fontconfig>'
} > "$fonts_conf"
export FONTCONFIG_FILE=$fonts_conf

echo "Wine prefix $WINEPREFIX ($(wine --version))"
wineboot --init >/dev/null 2>&1
wineserver -w
# Nor are Windows' own faces for frames and dialogs here (Tahoma, Segoe UI): DejaVu Sans stands
# in for them, and the frame sizes Wine worked out at its first start, from whatever face it
# found then, are worked out again (frames came out 53 pixels high, not 23).
if fc-list : family | grep -qx 'DejaVu Sans'; then
    metrics=$WINEPREFIX/ui-faces.reg
    {
        printf 'REGEDIT4\r\n\r\n'
        printf '[-HKEY_CURRENT_USER\\Control Panel\\Desktop\\WindowMetrics]\r\n\r\n'
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
        for face in 'MS Shell Dlg' 'MS Shell Dlg 2' 'MS Sans Serif' 'Tahoma' 'Segoe UI'; do
            printf '"%s"="DejaVu Sans"\r\n' "$face"
        done
    } > "$metrics"
    wine regedit /S "$(printf 'Z:%s' "${metrics//\//\\}")" >/dev/null 2>&1
    wineserver -w
fi

if [ "${1:-}" = "--shots" ]; then
    "$here/screenshots.sh" "$2"
    exit
fi

# What does not pass under Wine yet is left out, and said.
pending=()
while read -r name why; do
    [ -z "$name" ] || [ "${name#\#}" != "$name" ] && continue
    echo "not run under Wine yet: $name ($why)"
    pending+=("^$name\$")
done < "$here/not_yet_under_wine.txt"
exclude=$(IFS='|'; echo "${pending[*]}")

status=0
ctest --test-dir "$out/build" --output-on-failure --timeout 300 ${exclude:+-E "$exclude"} "$@" || status=1

# The setting the settings test wrote, read back with Windows' own tool.
if reg=$(wine reg query 'HKCU\Software\kotopiapri\password' /v seiseki_siyou 2>/dev/null | tr -d '\r') &&
   grep -q 'seiseki_siyou.*REG_SZ' <<<"$reg"; then
    echo "registry: $(grep seiseki_siyou <<<"$reg" | xargs)"
else
    echo "FAIL: no HKCU\\Software\\kotopiapri\\password\\seiseki_siyou in the registry"
    status=1
fi

setup=$(ls "$out"/piyomoji-*-setup.exe 2>/dev/null | head -n1 || true)
if [ -n "$setup" ]; then
    # What a test that ran out of time left running would keep Wine's server up, and the
    # smoke test waits for that server to stop before it starts one of its own.
    wineserver -k 2>/dev/null || true
    "$here/smoke.sh" "$setup" "$out/build/bare_window.exe" || status=1
else
    echo "No installer in $out: the smoke test is left out."
fi
exit $status
