# SPDX-License-Identifier: GPL-3.0-or-later
# The map's check must not be fooled: on the build's own list and map it passes, and on each
# copy broken in one way it fails.
#   cmake -DLINKS=<library_links.txt> -DMAP=<architecture.md> -DCHECK=<check_library_map.cmake>
#         -DWORK=<a folder of the build's> -P library_map_cases.cmake

cmake_minimum_required(VERSION 3.22)

file(READ ${LINKS} links)
file(READ ${MAP} map)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(failures)
# check(<name> <pass|fail> <links text> <map text>): writes the two files and runs the check.
function(check name expected links_text map_text)
    set(dir ${WORK}/${name})
    file(MAKE_DIRECTORY ${dir})
    if(NOT links_text STREQUAL "<none>")
        file(WRITE ${dir}/links.txt "${links_text}")
    endif()
    file(WRITE ${dir}/map.md "${map_text}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DLINKS=${dir}/links.txt -DMAP=${dir}/map.md
                            -P ${CHECK}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(expected STREQUAL "pass" AND NOT rc EQUAL 0)
        set(failures "${failures}\n  ${name}: should pass, failed:\n${out}" PARENT_SCOPE)
    elseif(expected STREQUAL "fail" AND rc EQUAL 0)
        set(failures "${failures}\n  ${name}: should fail, passed" PARENT_SCOPE)
    endif()
endfunction()

# replace(<out> <text> <from> <to>): one change, which must find what it changes.
function(replace out text from to)
    string(FIND "${text}" "${from}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "The case's text '${from}' is not in the map or list any more")
    endif()
    string(REPLACE "${from}" "${to}" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

check(as_built pass "${links}" "${map}")
check(links_empty fail "" "${map}")
check(links_missing fail "<none>" "${map}")

replace(stale "${map}" "\nquiz -> quiz_rules" "\nquiz -> records quiz_rules")
check(arrow_never_made fail "${links}" "${stale}")

replace(up_map "${map}" "\nplatform -> platform_core" "\nplatform -> platform_core quiz")
check(arrow_upwards fail "${links}platform -> quiz\n" "${up_map}")

replace(side_map "${map}" "\nquiz -> quiz_rules" "\nquiz -> adult quiz_rules")
check(arrow_sideways fail "${links}quiz -> adult\n" "${side_map}")

check(link_not_drawn fail "${links}records -> history\n" "${map}")
check(rule_library_widgets fail "${links}history widgets\n" "${map}")

replace(no_floor "${map}" "  platform   piyo_images" "  platform")
check(library_off_the_floors fail "${links}" "${no_floor}")

replace(no_folder "${map}" "`tools/`" "tools")
check(folder_unnamed fail "${links}" "${no_folder}")

if(failures)
    message(FATAL_ERROR "The map's check was fooled:${failures}")
endif()
message(STATUS "The map's check passes the build as it is and fails each broken copy")
