# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged files before it packs them: Debian keeps games in /usr/games, so
# the package's program moves there from bin/, and its desktop entry names it by that path (a
# PATH without /usr/games, such as root's, still starts it). The shipped files stay in
# share/piyomoji, which the program finds as ../share/piyomoji from either folder.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${usr}/bin/piyomoji" "${usr}/games/piyomoji")
file(GLOB left "${usr}/bin/*")
if(NOT left)
    file(REMOVE_RECURSE "${usr}/bin")
endif()

set(entry "${usr}/share/applications/jp.kotopiapri.piyomoji.desktop")
file(READ "${entry}" text)
string(REGEX REPLACE "\nExec=piyomoji\n" "\nExec=${CPACK_PACKAGING_INSTALL_PREFIX}/games/piyomoji\n"
       text "${text}")
if(NOT text MATCHES "\nExec=${CPACK_PACKAGING_INSTALL_PREFIX}/games/piyomoji\n")
    message(FATAL_ERROR "${entry}: no Exec=piyomoji line to point at /usr/games")
endif()
file(WRITE "${entry}" "${text}")
