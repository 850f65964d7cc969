# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows toolchain script's package check, on a list with installed, missing and unknown
# names: on a fresh machine most are missing, and the check must name them, not stop.
# -DSCRIPT=scripts/windows/toolchain.sh
execute_process(
    COMMAND ${SCRIPT} --check-packages dpkg piyomoji-no-such-package coreutils
                      piyomoji-no-such-package-either
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the package check failed (${status}): ${out}${err}")
endif()
set(expected "piyomoji-no-such-package\npiyomoji-no-such-package-either\n")
if(NOT out STREQUAL expected)
    message(FATAL_ERROR "the package check named\n${out}\ninstead of\n${expected}")
endif()
