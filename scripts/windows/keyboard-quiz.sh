#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays one quiz by keyboard on the game running on this X display, as a child with a keyboard
# would: Space on the start screen's first button (ひらがな), then an answer typed in romaji and
# Return for each picture, until the score screen shows.
#   keyboard-quiz.sh [seconds to wait for a screen]
# Exit status 0 once the score screen is on the display. Needs xdotool.
set -euo pipefail
wait_s=${1:-60}

# The screens' titles: "ぴよもじ　２  Ver 1.1" (start), "…Ver1.1" (quiz), "…とくてんだよ" (score).
start_title='Ver 1\.1$'
quiz_title='Ver1\.1$'
score_title='とくてんだよ$'

visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
wait_for() {
    local title=$1 id deadline=$((SECONDS + wait_s))
    while [ $SECONDS -lt $deadline ]; do
        id=$(visible "$title") && [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
press() {
    local id=$1
    shift
    # Activated through the window manager where there is one; --sync would wait forever for a
    # window that never becomes active.
    xdotool windowactivate "$id" 2>/dev/null || xdotool windowfocus "$id"
    sleep 0.3
    xdotool key --delay 80 "$@"
}

start=$(wait_for "$start_title") || { echo "keyboard quiz: no start screen" >&2; exit 1; }
press "$start" space
quiz=$(wait_for "$quiz_title") || { echo "keyboard quiz: Space on the start screen opened no quiz" >&2; exit 1; }
# Each check pauses a second before the next picture: one answer every two seconds, until the
# score screen shows.
deadline=$((SECONDS + wait_s))
while [ $SECONDS -lt $deadline ]; do
    [ -n "$(visible "$score_title")" ] && break
    id=$(visible "$quiz_title") || true
    [ -n "$id" ] && press "$id" a Return
    sleep 2
done
wait_for "$score_title" >/dev/null || { echo "keyboard quiz: no score screen after the answers" >&2; exit 1; }
echo "keyboard quiz: played to the score screen"
