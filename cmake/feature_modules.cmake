# SPDX-License-Identifier: GPL-3.0-or-later
# The features the start screen does not need are built twice over from one static library:
# linked into the tests, which reach their screens directly, and as a module beside the program
# (piyo_<name>.so, piyo_<name>.dll), which the program opens the first time the feature is used
# (platform/feature_modules.h). A module holds the feature's own code only; what it uses of
# the game it finds in the program, which exports it. Its start function registers the feature.

include(GNUInstallDirs)
# Installed, the modules lie in a folder of the game's own where Debian keeps games' private
# libraries (lib/games, beside games/), found relative to the program, so that a moved
# installation still finds them. (Not in lib/ itself: the package would run ldconfig for them.)
set(PIYO_MODULE_INSTALL_DIR lib/games/piyomoji)
# On Windows they lie beside the program, as the Qt DLLs do.
if(WIN32)
    set(PIYO_MODULE_INSTALL_DIR ${CMAKE_INSTALL_BINDIR})
    set(PIYO_MODULE_FOLDER "")
else()
    file(RELATIVE_PATH PIYO_MODULE_FOLDER ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
         ${CMAKE_INSTALL_PREFIX}/${PIYO_MODULE_INSTALL_DIR})
endif()
set(PIYO_FEATURE_MODULES "" CACHE INTERNAL "The feature modules")

# A module opened by a program of another build (an update installed while a copy was running,
# a file left from an older version) would find other code in the program than it was linked
# against: each module carries the program's stamp, the version and an id drawn afresh for each
# build tree, and the program opens only modules with its own (platform/feature_modules.cpp).
if(NOT PIYO_BUILD_ID)
    string(RANDOM LENGTH 16 ALPHABET 0123456789abcdef id)
    set(PIYO_BUILD_ID ${id} CACHE STRING "The build's id, in the stamp its program and modules share")
endif()
set(PIYO_BUILD_STAMP "${PROJECT_VERSION} ${PIYO_BUILD_ID}")

#   piyo_add_feature_module(<name> <static library> <register function> <Qt libraries>...
#                           [TARGET <target> STAMP <stamp> FOLDER <folder>])
# TARGET, STAMP and FOLDER make a module as another build would have made it, for a test; such
# a module is not installed.
function(piyo_add_feature_module name library register)
    cmake_parse_arguments(PARSE_ARGV 3 arg "" "TARGET;STAMP;FOLDER" "")
    set(module piyo_${name})
    set(target ${module})
    set(stamp "${PIYO_BUILD_STAMP}")
    set(folder ${PIYO_PROGRAM_DIR})
    set(test_copy OFF)
    if(arg_TARGET)
        set(target ${arg_TARGET})
        set(stamp "${arg_STAMP}")
        set(folder ${arg_FOLDER})
        set(test_copy ON)
    endif()
    set(entry ${CMAKE_CURRENT_BINARY_DIR}/${target}_start.cpp)
    file(CONFIGURE OUTPUT ${entry} CONTENT
"// Made by the build: the start function of the module ${module}, and the build it fits.
#include <QtGlobal>
namespace piyo { void ${register}(); }
extern \"C\" Q_DECL_EXPORT const char *piyo_feature_stamp() { return \"${stamp}\"; }
extern \"C\" Q_DECL_EXPORT void piyo_feature_start() { piyo::${register}(); }
")
    set(module ${target})
    add_library(${module} MODULE ${entry})
    set_target_properties(${library} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    # The whole library, but not what it links: that is in the program already.
    if(APPLE)
        message(FATAL_ERROR "feature modules: no macOS linking written")
    endif()
    target_link_libraries(${module} PRIVATE
        "-Wl,--whole-archive" $<TARGET_FILE:${library}> "-Wl,--no-whole-archive"
        ${arg_UNPARSED_ARGUMENTS}
        Qt6::Widgets)
    add_dependencies(${module} ${library})
    if(UNIX)
        # The C library too, though the module's own code calls nothing of it directly.
        target_link_options(${module} PRIVATE "LINKER:--no-as-needed")
    endif()
    # Named by its path only, so made known as a file the module is linked from.
    set_property(TARGET ${module} APPEND PROPERTY LINK_DEPENDS $<TARGET_FILE:${library}>)
    if(WIN32)
        # A DLL must name where each symbol comes from: the program, through its import library.
        target_link_libraries(${module} PRIVATE piyomoji)
    endif()
    set_target_properties(${module} PROPERTIES PREFIX "" OUTPUT_NAME piyo_${name}
                          LIBRARY_OUTPUT_DIRECTORY ${folder} RUNTIME_OUTPUT_DIRECTORY ${folder})
    if(test_copy)
        return()
    endif()
    install(TARGETS ${module} LIBRARY DESTINATION ${PIYO_MODULE_INSTALL_DIR}
                              RUNTIME DESTINATION ${PIYO_MODULE_INSTALL_DIR})
    set(PIYO_FEATURE_MODULES ${PIYO_FEATURE_MODULES} ${module} CACHE INTERNAL "The feature modules")
endfunction()

# The game's own static libraries that `target` links, directly or through others.
function(piyo_static_libraries target out)
    set(seen ${${out}})
    get_target_property(links ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(NOT TARGET ${link} OR link IN_LIST seen)
            continue()
        endif()
        get_target_property(imported ${link} IMPORTED)
        get_target_property(type ${link} TYPE)
        if(imported OR NOT type STREQUAL "STATIC_LIBRARY")
            continue()
        endif()
        list(APPEND seen ${link})
        piyo_static_libraries(${link} seen)
    endforeach()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# A program that opens the feature modules (the game, and the test that opens them): it holds
# the whole of the game's libraries it links, not only what it calls itself, and exports it,
# so that a module finds in it everything it uses.
function(piyo_link_for_modules target)
    set(libs)
    piyo_static_libraries(${target} libs)
    set(files)
    foreach(lib IN LISTS libs)
        # A library of resources alone has no archive; its objects are linked anyway.
        get_target_property(sources ${lib} SOURCES)
        if(NOT sources)
            continue()
        endif()
        set_target_properties(${lib} PROPERTIES POSITION_INDEPENDENT_CODE ON)
        list(APPEND files $<TARGET_FILE:${lib}>)
    endforeach()
    set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
    # Ahead of everything else on the link line: an archive met first as an ordinary one would
    # give its objects twice.
    target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${files} "LINKER:--no-whole-archive")
    if(WIN32)
        target_link_options(${target} PRIVATE "-Wl,--export-all-symbols")
    endif()
endfunction()
