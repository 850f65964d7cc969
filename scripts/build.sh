#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds into build/ (the game lands in build/piyomoji/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
launcher=()
# ccache, where installed, lets several work trees share what was already compiled.
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
cmake --build "$root/build" -j"$(nproc)"
