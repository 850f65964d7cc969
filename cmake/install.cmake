# SPDX-License-Identifier: GPL-3.0-or-later
# The installed game: the program in bin/ (in /usr/games in the Debian package), the shipped
# files read-only in share/piyomoji/ (start-up brings them into the user's own
# ~/.local/share/piyomoji, where the records are written), what a Linux desktop needs to list
# it, the manual page, and the copyright file and changelog Debian asks for.
include(GNUInstallDirs)

set(PIYO_APP_ID jp.kotopiapri.piyomoji)
set(PIYO_ICON_SIZES 16 24 32 48 64 128 256)

qt_add_executable(render_icon ${PROJECT_SOURCE_DIR}/tools/render_icon.cpp)
target_link_libraries(render_icon PRIVATE Qt6::Gui Qt6::Svg)
target_include_directories(render_icon PRIVATE ${PROJECT_SOURCE_DIR}/platform)

set(icon_pngs)
foreach(size IN LISTS PIYO_ICON_SIZES)
    list(APPEND icon_pngs ${CMAKE_BINARY_DIR}/icons/${size}/${PIYO_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${icon_pngs}
    COMMAND render_icon ${PROJECT_SOURCE_DIR}/assets/images/icon.svg ${CMAKE_BINARY_DIR}/icons
            ${PIYO_APP_ID} ${PIYO_ICON_SIZES}
    DEPENDS render_icon ${PROJECT_SOURCE_DIR}/assets/images/icon.svg
    COMMENT "Rendering the program icon")
add_custom_target(icon_pngs ALL DEPENDS ${icon_pngs})

install(TARGETS piyomoji RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Only the kinds of file the game ships: a history, lock or records file that a run left in the
# source folder must never reach a user.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/piyomoji
        FILES_MATCHING PATTERN "*.bmp" PATTERN "*.txt" PATTERN "*.png" PATTERN "*.wav"
                       PATTERN "piyomoji.dat" PATTERN "piyosiyou.dat" PATTERN ".*" EXCLUDE)
if(TARGET picture_cells)
    install(DIRECTORY ${PIYO_CELLS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/piyomoji
            FILES_MATCHING PATTERN "*.cells")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/assets/linux/${PIYO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/linux/${PIYO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/assets/images/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${PIYO_APP_ID}.svg)
foreach(size IN LISTS PIYO_ICON_SIZES)
    install(FILES ${CMAKE_BINARY_DIR}/icons/${size}/${PIYO_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(PIYO_MAINTAINER "kotopiapri <piyomoji@kotopiapri.jp>")

install(FILES ${PROJECT_SOURCE_DIR}/assets/linux/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(UNIX)
    # Debian wants the changelog and manual pages compressed at the highest level, without a
    # time stamp or file name in the header.
    find_program(PIYO_GZIP gzip REQUIRED)
    set(doc_out ${CMAKE_BINARY_DIR}/doc)
    add_custom_command(OUTPUT ${doc_out}/changelog.gz
        COMMAND ${CMAKE_COMMAND} -DNEWS=${PROJECT_SOURCE_DIR}/NEWS.md
                -DOUTPUT=${doc_out}/changelog -DPACKAGE=${PROJECT_NAME} -DVERSION=${PROJECT_VERSION}
                -DMAINTAINER=${PIYO_MAINTAINER} -P ${PROJECT_SOURCE_DIR}/cmake/debian_changelog.cmake
        COMMAND ${PIYO_GZIP} -9nf ${doc_out}/changelog
        DEPENDS ${PROJECT_SOURCE_DIR}/NEWS.md ${PROJECT_SOURCE_DIR}/cmake/debian_changelog.cmake
        COMMENT "Writing the changelog from the release notes" VERBATIM)
    install(FILES ${doc_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
    # The manual page in English and in Japanese: man/man6 and man/ja/man6.
    set(man_pages)
    foreach(lang IN ITEMS "" ja/)
        set(page ${doc_out}/${lang}man6/piyomoji.6)
        add_custom_command(OUTPUT ${page}.gz
            COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/man/${lang}piyomoji.6 ${page}
            COMMAND ${PIYO_GZIP} -9nf ${page}
            DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${lang}piyomoji.6 VERBATIM)
        list(APPEND man_pages ${page}.gz)
        install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${lang}man6)
    endforeach()
    add_custom_target(package_docs ALL DEPENDS ${doc_out}/changelog.gz ${man_pages})
endif()

# The word lists stay in code page 932; the override says why (assets/linux/lintian-overrides).
install(FILES ${PROJECT_SOURCE_DIR}/assets/linux/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${PROJECT_NAME})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME piyomoji)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "kotopiapri")
set(CPACK_PACKAGE_CONTACT ${PIYO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "kana learning game for young children")
# CPack puts the summary on the first line, the synopsis; this is the long text under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Children of 4 to 8 see a picture and spell its name in hiragana or katakana\non an on-screen kana chart; parents and teachers can keep their records.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time rather than linked: the window system plugin, the sound backend, the
# Japanese fonts and Qt's own texts in Japanese (its file dialogs and buttons).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, libqt6multimedia6, libqt6sql6-sqlite, libqt6charts6, fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-ipaexfont-gothic, qt6-translations-l10n")
# Reading aloud in Japanese and recording a parent's voice; the game runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-speech-speechd-plugin, speech-dispatcher-espeak-ng, gstreamer1.0-plugins-good")
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian_layout.cmake)
include(CPack)
