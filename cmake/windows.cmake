# SPDX-License-Identifier: GPL-3.0-or-later
# The installed game on Windows, laid out as on Linux: the program in bin/ (with Qt's DLLs and
# plugins, which scripts/windows/build.sh adds), the shipped files read-only in share/piyomoji/
# (start-up brings them into the user's own %LOCALAPPDATA%\piyomoji, where the records are
# written). The installer puts this tree under Program Files.
include(GNUInstallDirs)

# The program icon, made from the same picture as Linux's icons by scripts/windows/build.sh.
set(PIYO_WINDOWS_ICON "" CACHE FILEPATH "The program icon (.ico) built into piyomoji.exe")
if(PIYO_WINDOWS_ICON)
    set(rc ${CMAKE_BINARY_DIR}/piyomoji_icon.rc)
    file(WRITE ${rc} "IDI_ICON1 ICON \"${PIYO_WINDOWS_ICON}\"\n")
    target_sources(piyomoji PRIVATE ${rc})
endif()

install(TARGETS piyomoji RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Only the kinds of file the game ships: a history, lock or records file that a run left in the
# source folder must never reach a user.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/piyomoji
        FILES_MATCHING PATTERN "*.bmp" PATTERN "*.txt" PATTERN "*.png" PATTERN "*.wav"
                       PATTERN "piyomoji.dat" PATTERN "piyosiyou.dat" PATTERN ".*" EXCLUDE)
# The shipped sets' cells files, cut by the host build.
if(TARGET picture_cells)
    install(DIRECTORY ${PIYO_CELLS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/piyomoji
            FILES_MATCHING PATTERN "*.cells")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/assets/linux/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The bare Qt window the installed game's start is measured against under Wine
# (scripts/windows/smoke.sh copies it beside the game); not installed.
qt_add_executable(bare_window WIN32 ${PROJECT_SOURCE_DIR}/bench/bare_window.cpp)
target_link_libraries(bare_window PRIVATE Qt6::Widgets)

# The game as the installer and the smoke test need it, without the tests
# (scripts/windows/build.sh with tests named builds this and those only).
add_custom_target(windows_game)
add_dependencies(windows_game piyomoji ${PIYO_FEATURE_MODULES} bare_window)
