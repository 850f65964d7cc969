# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the Debian changelog of the package from the release notes:
#   cmake -DNEWS=NEWS.md -DOUTPUT=changelog -DPACKAGE=piyomoji -DVERSION=1.1
#         -DMAINTAINER="name <address>" -P debian_changelog.cmake
# A release is "## version (YYYY-MM-DD)" followed by "- " items, continued by lines indented
# two spaces. The newest release must be the version being built, or the package would lie.
file(STRINGS "${NEWS}" lines ENCODING UTF-8)

# Debian wants the day of the week in each date (Sakamoto's rule; 0 is Sunday).
function(debian_date year month day out)
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR m "${month} - 1")
    list(GET offsets ${m} offset)
    set(y ${year})
    if(month LESS 3)
        math(EXPR y "${y} - 1")
    endif()
    math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekdays ${weekday} weekday_name)
    list(GET months ${m} month_name)
    math(EXPR day_number "${day}")
    set(${out} "${weekday_name}, ${day_number} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

set(text "")
set(trailer "")
set(releases 0)
foreach(line IN LISTS lines)
    if(line MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
        set(version ${CMAKE_MATCH_1})
        if(releases EQUAL 0 AND NOT version STREQUAL VERSION)
            message(FATAL_ERROR "${NEWS}: the newest release is ${version}, but this is ${VERSION}:"
                                " add its release notes first")
        endif()
        debian_date(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} date)
        string(APPEND text "${trailer}${PACKAGE} (${version}) unstable; urgency=medium\n\n")
        set(trailer "\n -- ${MAINTAINER}  ${date}\n\n")
        math(EXPR releases "${releases} + 1")
    elseif(releases GREATER 0 AND line MATCHES "^- (.+)$")
        string(APPEND text "  * ${CMAKE_MATCH_1}\n")
    elseif(releases GREATER 0 AND line MATCHES "^  (.+)$")
        string(APPEND text "    ${CMAKE_MATCH_1}\n")
    endif()
endforeach()
if(releases EQUAL 0)
    message(FATAL_ERROR "${NEWS} holds no release")
endif()
string(APPEND text "${trailer}")
string(REGEX REPLACE "\n\n$" "\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
