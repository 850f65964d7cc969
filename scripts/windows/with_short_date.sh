#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one program of the Windows build under Wine with the user's own short date form set as
# a Windows user sets it (Control Panel, Region: HKCU\Control Panel\International\sShortDate),
# and takes the setting away afterwards:
#   with_short_date.sh <form> <program> [arguments]
# Wine writes that key afresh whenever the locale LANG names changes, so nothing else may run
# in the prefix meanwhile (the test runs alone).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
form=$1
shift
key='HKCU\Control Panel\International'
before=$("$here/wine-exec.sh" reg query "$key" /v sShortDate 2>/dev/null | tr -d '\r' |
         sed -n 's/^ *sShortDate *REG_SZ *//p')
"$here/wine-exec.sh" reg add "$key" /v sShortDate /d "$form" /f >/dev/null
status=0
"$here/wine-exec.sh" "$@" || status=$?
if [ -n "$before" ]; then
    "$here/wine-exec.sh" reg add "$key" /v sShortDate /d "$before" /f >/dev/null || true
else
    "$here/wine-exec.sh" reg delete "$key" /v sShortDate /f >/dev/null || true
fi
exit $status
