# SPDX-License-Identifier: GPL-3.0-or-later
# Copies the shipped data into the program folder. Files ending in .dat hold the children's
# records and learners: they are copied only where none exists yet.
file(GLOB files LIST_DIRECTORIES false "${SOURCE}/*")
file(MAKE_DIRECTORY "${DEST}")
foreach(f IN LISTS files)
    get_filename_component(name "${f}" NAME)
    if(name MATCHES "\\.dat$")
        if(NOT EXISTS "${DEST}/${name}")
            file(COPY "${f}" DESTINATION "${DEST}")
        endif()
    else()
        execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${f}" "${DEST}/${name}")
    endif()
endforeach()
