# SPDX-License-Identifier: GPL-3.0-or-later
# Copies the shipped data into the program folder: the kinds of file the game ships, and
# nothing else that may lie in the source folder (a history, a lock, a records file a run
# left there). The two records files ending in .dat are copied only where none exists yet.
# CELLS, when given, is the folder of the cells files made at build time.
file(MAKE_DIRECTORY "${DEST}")
foreach(folder IN ITEMS "${SOURCE}" "${CELLS}")
    if(folder STREQUAL "")
        continue()
    endif()
    file(GLOB files LIST_DIRECTORIES false "${folder}/*")
    foreach(f IN LISTS files)
        get_filename_component(name "${f}" NAME)
        if(name STREQUAL "piyomoji.dat" OR name STREQUAL "piyosiyou.dat")
            if(NOT EXISTS "${DEST}/${name}")
                file(COPY "${f}" DESTINATION "${DEST}")
            endif()
        elseif(name MATCHES "^[^.].*\\.(bmp|txt|png|wav|cells)$")
            execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${f}" "${DEST}/${name}")
        endif()
    endforeach()
endforeach()
