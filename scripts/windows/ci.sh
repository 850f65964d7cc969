#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows part of the test run: with Qt for Windows in the cache, cross-builds the game and
# its installer and runs the tests and the smoke test under Wine, each within a time bound.
# Qt itself is never built here (scripts/windows/toolchain.sh takes hours, once).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
qt=${PIYOMOJI_CACHE:-$HOME/.cache/piyomoji}/qt-6.4.2-mingw
if [ ! -f "$qt/.complete" ]; then
    echo "Windows part skipped: no Qt for Windows in $qt (build it once with scripts/windows/toolchain.sh)."
    exit 0
fi
timeout --kill-after=30s "${PIYO_WINDOWS_BUILD_MINUTES:-35}m" "$here/build.sh"
timeout --kill-after=30s "${PIYO_WINDOWS_TEST_MINUTES:-25}m" "$here/wine-test.sh" -j2
