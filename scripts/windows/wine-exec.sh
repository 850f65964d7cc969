#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one program of the Windows build under Wine with Qt's and MinGW's DLLs on its path: the
# cross build's CTest emulator. wine-test.sh sets up the prefix and the display around it.
set -euo pipefail
cache=${PIYOMOJI_CACHE:-$HOME/.cache/piyomoji}
gcc_dll_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
# Wine shows the Linux root as drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
export WINEPATH="$(windows_path "$cache/qt-6.4.2-mingw/bin");$(windows_path "$gcc_dll_dir");$(windows_path /usr/x86_64-w64-mingw32/lib)"
# Wine hands a program no QT_* variable of Linux's (they are meant for Linux's Qt), only the
# WINEQT_* ones, renamed: the tests' QT_QPA_PLATFORM=offscreen and QT_FONT_DPI reach them so.
while IFS='=' read -r name _; do
    [[ $name == QT_* ]] && export "WINE$name=${!name}"
done < <(env)
# A console program's output does not reach a pipe from Wine here (it goes to a console of
# Wine's own): a Qt test without arguments writes its log to a file, shown afterwards.
program=$(basename "$1")
if [[ $program == tst_*.exe || $program == piyomoji.exe ]] && [ $# -eq 1 ]; then
    log=$(mktemp /tmp/piyomoji-test.XXXXXX)
    status=0
    wine "$1" -o "$(windows_path "$log")",txt || status=$?
    cat "$log"
    rm -f "$log"
    exit $status
fi
exec wine "$@"
