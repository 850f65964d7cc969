# SPDX-License-Identifier: GPL-3.0-or-later
# The changelog made from release notes: every release in order, items and their continued
# lines, the right day of the week; and no changelog when the newest release is not the
# version being built.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P check_changelog.cmake
set(script ${SOURCE_DIR}/cmake/debian_changelog.cmake)
set(notes ${SOURCE_DIR}/tests/package/release_notes.md)
set(made ${WORK_DIR}/changelog)
file(REMOVE ${made})

execute_process(COMMAND ${CMAKE_COMMAND} -DNEWS=${notes} -DOUTPUT=${made} -DPACKAGE=piyomoji
                        -DVERSION=1.13 "-DMAINTAINER=Someone <someone@example.org>" -P ${script}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the changelog was not made from ${notes}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${made}
                        ${SOURCE_DIR}/tests/package/release_notes.changelog
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(READ ${made} text)
    message(FATAL_ERROR "the changelog differs from release_notes.changelog:\n${text}")
endif()

file(REMOVE ${made})
execute_process(COMMAND ${CMAKE_COMMAND} -DNEWS=${notes} -DOUTPUT=${made} -DPACKAGE=piyomoji
                        -DVERSION=1.14 "-DMAINTAINER=Someone <someone@example.org>" -P ${script}
                RESULT_VARIABLE result ERROR_VARIABLE error)
if(result EQUAL 0 OR EXISTS ${made})
    message(FATAL_ERROR "a changelog was made for 1.14, whose release notes are missing")
endif()
string(REGEX REPLACE "[ \n]+" " " error "${error}")
if(NOT error MATCHES "the newest release is 1\\.13, but this is 1\\.14")
    message(FATAL_ERROR "the missing release notes were not named:\n${error}")
endif()
