# SPDX-License-Identifier: GPL-3.0-or-later
# A folder the game is shipped from holds what is shipped and nothing a run leaves behind: no
# history (piyorireki.db and its journal), no lock, no own sets, no records or learner list but
# the shipped empty ones, and no cells file but those the build makes of the shipped large
# sheets (none in the source tree). A developer's records must never reach a user.
#   cmake -DSHIPPED=<assets/data> -DFOLDER=<folder to check> [-DNAME=<what to call it>] -P check_clean_folder.cmake
if(NOT NAME)
    set(NAME "${FOLDER}")
endif()
file(GLOB entries LIST_DIRECTORIES true "${FOLDER}/*" "${FOLDER}/.*")
set(bad)
foreach(path IN LISTS entries)
    get_filename_component(name "${path}" NAME)
    if(name MATCHES "^piyorireki\\.db" OR name MATCHES "\\.lock$")
        list(APPEND bad "${name}")
    elseif(name MATCHES "^(.*)\\.cells$")
        # A cells file the game wrote at run time, or one of a sheet that is not shipped.
        if(FOLDER STREQUAL SHIPPED OR NOT EXISTS "${SHIPPED}/${CMAKE_MATCH_1}.png")
            list(APPEND bad "${name}")
        endif()
    elseif(IS_DIRECTORY "${path}")
        list(APPEND bad "${name}/")
    elseif(name MATCHES "\\.dat$")
        if(NOT EXISTS "${SHIPPED}/${name}")
            list(APPEND bad "${name}")
        else()
            file(READ "${path}" here HEX)
            file(READ "${SHIPPED}/${name}" shipped HEX)
            if(NOT here STREQUAL shipped)
                list(APPEND bad "${name} (not the shipped one)")
            endif()
        endif()
    endif()
endforeach()
if(bad)
    list(JOIN bad ", " bad_text)
    message(FATAL_ERROR "${NAME} holds what a run left there: ${bad_text}")
endif()
message(STATUS "${NAME}: only shipped files")
