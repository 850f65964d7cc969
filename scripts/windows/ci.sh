#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows part of the test run: with Qt for Windows in the cache, cross-builds the game and
# its installer and runs the tests and the smoke test under Wine, each within a time bound.
# Qt is never built from source here (hours): a machine without it in the cache takes the
# prebuilt one when one is at hand (../shared/windows-qt/ beside the project, or the tarball
# $PIYOMOJI_WINDOWS_QT names), which toolchain.sh checks and unpacks in a few minutes, with
# the packages it needs and the modules the tarball lacks; else the part is skipped.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
qt=${PIYOMOJI_CACHE:-$HOME/.cache/piyomoji}/qt-6.4.2-mingw
if [ ! -f "$qt/.complete" ]; then
    if ! prebuilt=$("$here/toolchain.sh" --find-prebuilt); then
        echo "Windows part skipped: no Qt for Windows in $qt and no prebuilt one at hand (build it once with scripts/windows/toolchain.sh)."
        exit 0
    fi
    echo "Qt for Windows from $prebuilt"
    timeout --kill-after=30s "${PIYO_WINDOWS_TOOLCHAIN_MINUTES:-20}m" "$here/toolchain.sh"
fi
timeout --kill-after=30s "${PIYO_WINDOWS_BUILD_MINUTES:-35}m" "$here/build.sh"
timeout --kill-after=30s "${PIYO_WINDOWS_TEST_MINUTES:-25}m" "$here/wine-test.sh" -j2
