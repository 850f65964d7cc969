#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A quick fuzz check: builds the libFuzzer programs with clang (into build-fuzz/) and runs each
# for a few seconds (PIYO_FUZZ_SECONDS, default 5) from the committed seeds. Non-zero when any
# of them finds a crash, a leak or a hang.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/deps.sh" --fuzz
# A fixed seed: the same inputs here as on the machine that last ran it.
exec "$here/../tests/fuzz/run_fuzzers.sh" "${PIYO_FUZZ_SECONDS:-5}" -seed=1
