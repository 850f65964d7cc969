# SPDX-License-Identifier: GPL-3.0-or-later
# The installed game: the program in bin/, the shipped files read-only in share/piyomoji/
# (start-up brings them into the user's own ~/.local/share/piyomoji, where the records are
# written), and what a Linux desktop needs to list it.
include(GNUInstallDirs)

set(PIYO_APP_ID jp.kotopiapri.piyomoji)
set(PIYO_ICON_SIZES 16 24 32 48 64 128 256)

qt_add_executable(render_icon ${PROJECT_SOURCE_DIR}/tools/render_icon.cpp)
target_link_libraries(render_icon PRIVATE Qt6::Gui Qt6::Svg)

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
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/piyomoji)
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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME piyomoji)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "kotopiapri")
set(CPACK_PACKAGE_CONTACT "kotopiapri <piyomoji@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "kana learning game for young children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "kana learning game for young children\n Children of 4 to 8 see a picture and spell its name in hiragana or katakana\n on an on-screen kana chart; parents and teachers can keep their records.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time rather than linked: the window system plugin, the sound backend and the
# Japanese fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, libqt6multimedia6, fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-ipaexfont-gothic")
set(CPACK_STRIP_FILES ON)
include(CPack)
