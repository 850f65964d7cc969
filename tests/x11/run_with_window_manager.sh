#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on its own X server (Xvfb, on a free display) under a light window manager
# (openbox), so that windows get real frames and title bars as on a desktop.
#
#   run_with_window_manager.sh [--screen WxH] command [arguments...]
#
# The command sees DISPLAY and QT_QPA_PLATFORM=xcb. Exits 77 (a skipped test) only when no X
# server can start at all; a window manager that fails to start is a failure.
set -uo pipefail

screen=1024x768
if [ "${1:-}" = "--screen" ]; then
    screen=$2
    shift 2
fi

skip() {
    echo "SKIPPED: $*" >&2
    exit 77
}

command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/deps.sh installs it)"
command -v openbox >/dev/null || { echo "openbox is not installed (scripts/deps.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
wm_pid=
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# -displayfd: the server takes the first free display number and writes it to fd 5.
Xvfb -displayfd 5 -screen 0 "${screen}x24" -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; skip "Xvfb could not start"; }
export DISPLAY=":$(head -n1 "$work/display")"

# openbox runs its start-up command once it manages the screen.
HOME="$work" XDG_CONFIG_HOME="$work/config" \
    openbox --sm-disable --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
    [ -e "$work/wm-ready" ] && break
    sleep 0.1
done
if [ ! -e "$work/wm-ready" ]; then
    cat "$work/openbox.log" >&2
    echo "openbox did not start on $DISPLAY" >&2
    exit 1
fi

QT_QPA_PLATFORM=xcb "$@"
