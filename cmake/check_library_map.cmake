# SPDX-License-Identifier: GPL-3.0-or-later
# The library_map test: every arrow between the game's libraries must be one the map in
# docs/architecture.md draws, and no rule library may reach Qt Widgets.
#   cmake -DLINKS=<library_links.txt> -DMAP=<architecture.md> -P check_library_map.cmake

cmake_minimum_required(VERSION 3.22)

file(STRINGS ${MAP} map_lines)
set(allowed)
set(rules)
foreach(line IN LISTS map_lines)
    # "records -> platform_core kana_rules" in the map's block of arrows.
    if(line MATCHES "^([a-z_]+) +->(.*)$")
        set(from ${CMAKE_MATCH_1})
        string(REGEX MATCHALL "[a-z_]+" tos "${CMAKE_MATCH_2}")
        foreach(to IN LISTS tos)
            list(APPEND allowed "${from} -> ${to}")
        endforeach()
    elseif(line MATCHES "^Rule libraries \\(no widgets\\): *(.*)$")
        string(REGEX MATCHALL "[a-z_]+" rules "${CMAKE_MATCH_1}")
    endif()
endforeach()
if(NOT allowed OR NOT rules)
    message(FATAL_ERROR "${MAP} holds no map of the libraries")
endif()

file(STRINGS ${LINKS} links)
set(faults)
foreach(link IN LISTS links)
    if(link MATCHES "^([a-z_]+) widgets$")
        if(CMAKE_MATCH_1 IN_LIST rules)
            list(APPEND faults "rule library ${CMAKE_MATCH_1} links Qt Widgets")
        endif()
    elseif(NOT link IN_LIST allowed)
        list(APPEND faults "${link} is not in the map")
    endif()
endforeach()
if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "The libraries do not follow the map:\n  ${text}")
endif()
message(STATUS "${LINKS}: every arrow is in the map; no rule library links widgets")
