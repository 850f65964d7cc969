#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt 6.4.2 for 64-bit Windows (MinGW-w64) once, into ~/.cache/piyomoji/qt-6.4.2-mingw:
# from a prebuilt tarball this script packed (--pack) when one is at hand (--from, or
# $PIYOMOJI_WINDOWS_QT, or ../shared/windows-qt/ beside the project), else from Debian 12's own
# source packages, or Qt's release tarballs in ../shared/qt-6.4.2-src/ where the archive serves
# none. Debian's Qt 6.4.2 on this machine is the same version and serves as the host Qt (moc,
# rcc, uic). --help says how.
#
# A second run with the finished Qt in the cache does nothing. An interrupted run picks up where
# it stopped: sources, build trees and finished modules stay under ~/.cache/piyomoji, and Ninja
# carries on with the steps it had not done.
#
# Svg, Charts and TextToSpeech are optional: when the archive cannot hand out a module's source
# or the module does not build for MinGW, Qt is finished without it and the game is built
# without that feature (CMakeLists.txt says which). The prefix's .complete names what is left
# out; remove that file to try those modules again.
#
# From source it takes hours on two cores; run it at low priority in the background, e.g.
#   nice -n 19 ionice -c3 scripts/windows/toolchain.sh > ~/.cache/piyomoji/toolchain.log 2>&1 &
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cache=$(realpath -m "${PIYOMOJI_CACHE:-$HOME/.cache/piyomoji}")
prefix=$cache/qt-6.4.2-mingw
src=$cache/src
builds=$cache/build
jobs=${JOBS:-$(nproc)}
# What the game uses, in the order they depend on each other; the game cannot do without the
# first three.
modules=(qt6-base qt6-shadertools qt6-multimedia qt6-svg qt6-charts qt6-speech)
optional=" qt6-svg qt6-charts qt6-speech "
# Qt's upstream sources, beside the project, for the modules whose source Debian's archive does
# not hand out.
upstream=${PIYOMOJI_QT_SOURCES:-$root/../shared/qt-6.4.2-src}
tarball_name=qt-6.4.2-mingw.tar.xz

usage() {
    cat <<EOF
Usage: $0                      build Qt for Windows into $prefix (from a prebuilt
                               $tarball_name when one is at hand, else from source)
       $0 --from TARBALL       take that prebuilt Qt (SHA256SUMS beside it)
       $0 --from-source        build from source even with a prebuilt Qt at hand
       $0 --find-prebuilt      print the prebuilt Qt that would be taken; status 1 if none
       $0 --pack [FOLDER]      pack the finished Qt as FOLDER/$tarball_name with its
                               SHA256SUMS (FOLDER: $cache/windows-qt)
       $0 --check-packages NAME...   print the names of those packages not installed
A prebuilt Qt is taken from --from, else from \$PIYOMOJI_WINDOWS_QT, else from
../shared/windows-qt/$tarball_name beside the project.
EOF
}

# The names among those given that are not installed, unknown names included. dpkg-query fails
# whenever any of them is not installed (always, on a fresh machine), so its status is no answer.
missing_packages() {
    local installed p
    installed=$( { dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null || true; } |
                 sed -n 's/ install ok installed$//p')
    for p in "$@"; do
        grep -qxF -- "$p" <<<"$installed" || echo "$p"
    done
}

# The prebuilt Qt to take, if any: one named on the command line, in the environment, or the
# one beside the project.
prebuilt() {
    if [ -n "$from" ]; then echo "$from"; return 0; fi
    if [ -n "${PIYOMOJI_WINDOWS_QT:-}" ]; then echo "$PIYOMOJI_WINDOWS_QT"; return 0; fi
    local beside=$root/../shared/windows-qt/$tarball_name
    [ -f "$beside" ] && { echo "$beside"; return 0; }
    return 1
}

# Checks a tarball against the SHA256SUMS beside it (which must name it).
check_sum() {
    local file=$1 dir name
    dir=$(dirname "$file") name=$(basename "$file")
    [ -f "$dir/SHA256SUMS" ] || { echo "No SHA256SUMS beside $file." >&2; return 1; }
    grep -E "^[0-9a-f]{64} [ *]$name\$" "$dir/SHA256SUMS" >/dev/null ||
        { echo "$dir/SHA256SUMS does not name $name." >&2; return 1; }
    (cd "$dir" && grep -E "^[0-9a-f]{64} [ *]$name\$" SHA256SUMS | sha256sum -c --quiet -) ||
        { echo "$file does not match its checksum." >&2; return 1; }
}

from=""
mode=build
case "${1:-}" in
    --check-packages) shift; missing_packages "$@"; exit 0 ;;
    --from) [ $# -eq 2 ] || { usage >&2; exit 2; }; from=$2 ;;
    --from-source) mode=source ;;
    --find-prebuilt) prebuilt; exit ;;
    --pack) mode=pack ;;
    -h|--help) usage; exit 0 ;;
    "") ;;
    *) usage >&2; exit 2 ;;
esac

if [ $mode = pack ]; then
    out=${2:-$cache/windows-qt}
    [ -f "$prefix/.complete" ] || { echo "No finished Qt for Windows in $prefix to pack." >&2; exit 1; }
    mkdir -p "$out"
    echo "Packing $prefix into $out/$tarball_name"
    tar -cf - -C "$cache" qt-6.4.2-mingw mingw-w64-x86_64.cmake | xz -T"$jobs" -6 > "$out/$tarball_name.new"
    mv "$out/$tarball_name.new" "$out/$tarball_name"
    (cd "$out" && sha256sum "$tarball_name" > SHA256SUMS)
    echo "$(du -h "$out/$tarball_name" | cut -f1) $out/$tarball_name; $(cat "$out/SHA256SUMS")"
    exit 0
fi

if [ -f "$prefix/.complete" ]; then
    echo "Qt for Windows is already built in $prefix.$(sed 's/^/ /' "$prefix/.complete")"
    exit 0
fi

step() { printf '\n== %s (%s)\n' "$*" "$(date -u +%H:%M:%S)"; }
started=$(date +%s)

# ---- a prebuilt Qt ------------------------------------------------------------------------
# Made by --pack: the prefix and the toolchain file it refers to, both under the cache of the
# user who built it. It is checked and unpacked beside the cache's own before it replaces them;
# the modules it lacks are then built from source as below.
if [ $mode != source ] && tarball=$(prebuilt); then
    step "unpacking the prebuilt $tarball"
    [ -f "$tarball" ] || { echo "No $tarball." >&2; exit 1; }
    check_sum "$tarball"
    mkdir -p "$cache"
    unpack=$cache/.unpack
    rm -rf "$unpack" && mkdir -p "$unpack"
    tar -xJf "$tarball" -C "$unpack"
    if [ ! -f "$unpack/qt-6.4.2-mingw/lib/cmake/Qt6/Qt6Config.cmake" ] ||
       [ ! -f "$unpack/mingw-w64-x86_64.cmake" ]; then
        echo "$tarball does not hold a Qt for Windows made by $0 --pack." >&2
        rm -rf "$unpack"; exit 1
    fi
    # A few of its text files (the toolchain files, pkg-config's and qmake's) name the cache it
    # was made in; in another user's cache they are made to name this one.
    made_in=$(sed -n 's|^set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "\(.*\)/qt-6.4.2-mingw")$|\1|p' \
              "$unpack/mingw-w64-x86_64.cmake")
    [ -n "$made_in" ] || { echo "$tarball: its toolchain file names no prefix." >&2; rm -rf "$unpack"; exit 1; }
    if [ "$made_in" != "$cache" ]; then
        echo "made in $made_in: its files are made to name $cache"
        grep -rlIF -- "$made_in/" "$unpack" | while IFS= read -r f; do
            sed -i "s|$made_in/|$cache/|g" "$f"
        done
    fi
    rm -rf "$prefix"
    mv "$unpack/qt-6.4.2-mingw" "$prefix"
    mv "$unpack/mingw-w64-x86_64.cmake" "$cache/mingw-w64-x86_64.cmake"
    rm -rf "$unpack"
    # What it holds counts as built (by the CMake package each module installs); a module
    # built before into the prefix it replaced does not.
    rm -f "$prefix/.complete"
    declare -A package_of=([qt6-base]=Qt6Widgets [qt6-shadertools]=Qt6ShaderTools
        [qt6-multimedia]=Qt6Multimedia [qt6-svg]=Qt6Svg [qt6-charts]=Qt6Charts
        [qt6-speech]=Qt6TextToSpeech)
    for m in "${modules[@]}"; do
        mkdir -p "$builds/$m"
        if [ -f "$prefix/lib/cmake/${package_of[$m]}/${package_of[$m]}Config.cmake" ]; then
            touch "$builds/$m/.installed"
        else
            rm -f "$builds/$m/.installed"
        fi
    done
    echo "unpacked in $(( $(date +%s) - started )) s"
fi

# ---- packages --------------------------------------------------------------------------
step "packages"
packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
          wine wine64 nsis xvfb xdotool openbox dpkg-dev cmake ninja-build perl python3 tcl
          imagemagick x11-utils
          qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-charts-dev qt6-multimedia-dev
          qt6-speech-dev qt6-shader-baker qt6-shadertools-dev)
mapfile -t missing < <(missing_packages "${packages[@]}")
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# Source packages come from the same archive (and snapshot) the binary packages come from.
srclist=/etc/apt/sources.list.d/piyomoji-deb-src.sources
need_update=0
if [ ! -f "$srclist" ] && ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    binlist=/etc/apt/sources.list.d/debian.sources
    [ -f "$binlist" ] || { echo "No $binlist to take the archive from; add a deb-src line by hand." >&2; exit 1; }
    sed 's/^Types: *deb$/Types: deb-src/' "$binlist" | "${sudo[@]}" tee "$srclist" >/dev/null
    need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
    "${sudo[@]}" apt-get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
    # Not every name exists in every release (qt6-shader-baker); install those that do.
    available=()
    for p in "${missing[@]}"; do
        apt-cache show "$p" >/dev/null 2>&1 && available+=("$p") || echo "note: no package $p"
    done
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q \
        --no-install-recommends "${available[@]}"
fi

cc=x86_64-w64-mingw32-gcc-posix
cxx=x86_64-w64-mingw32-g++-posix
command -v "$cxx" >/dev/null || { echo "$cxx is missing." >&2; exit 1; }

# ---- the cross toolchain file (kept in the cache: the installed Qt refers to it) ---------
mkdir -p "$cache" "$src" "$builds"
toolchain=$cache/mingw-w64-x86_64.cmake
sed "s|@PREFIX@|$prefix|" "$here/mingw-w64-x86_64.cmake.in" > "$toolchain.new"
cmp -s "$toolchain.new" "$toolchain" && rm "$toolchain.new" || mv "$toolchain.new" "$toolchain"

# ---- sources ---------------------------------------------------------------------------
# From Debian's archive where it hands a module's source out (apt-get source unpacks into
# <name>-<version>/), else Qt's own release tarball from $upstream, checked against its
# SHA256SUMS and unpacked here; a stamp marks a finished unpack.
fetch() {
    local pkg=$1
    if [ -f "$src/$pkg.dir" ] && [ -d "$(cat "$src/$pkg.dir")" ]; then return 0; fi
    step "fetching source of $pkg"
    local tmp=$src/.fetch-$pkg
    rm -rf "$tmp" && mkdir -p "$tmp"
    if ! (cd "$tmp" && apt-get source -q "$pkg"); then
        rm -rf "$tmp" && mkdir -p "$tmp"
        local tarball=$upstream/qt${pkg#qt6-}-everywhere-src-6.4.2.tar.xz
        if [[ $pkg != qt6-* ]] || [ ! -f "$tarball" ]; then
            rm -rf "$tmp"
            return 1
        fi
        echo "Debian's archive does not hand out $pkg; taking $tarball"
        check_sum "$tarball" && tar -xJf "$tarball" -C "$tmp" || { rm -rf "$tmp"; return 1; }
    fi
    local dir
    dir=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -n1)
    rm -rf "$src/$(basename "$dir")"
    mv "$dir" "$src/"
    rm -rf "$tmp"
    echo "$src/$(basename "$dir")" > "$src/$pkg.dir"
}
srcdir() { cat "$src/$1.dir"; }
built() { [ -f "$builds/$1/.installed" ]; }

for m in "${modules[@]}"; do
    built "$m" && continue
    fetch "$m" || echo "!! the source of $m could not be fetched; a later run tries again"
done

if ! built qt6-base; then
    # Debian's qtbase leaves out the bundled SQLite; put the amalgamation from Debian's own
    # sqlite3 source where Qt's SQLite driver looks for it.
    qtbase=$(srcdir qt6-base)
    if [ ! -f "$qtbase/src/3rdparty/sqlite/sqlite3.c" ]; then
        fetch sqlite3
        sqlsrc=$(srcdir sqlite3)
        if [ ! -f "$sqlsrc/sqlite3.c" ]; then
            step "making the SQLite amalgamation"
            mkdir -p "$builds/sqlite3"
            (cd "$builds/sqlite3" && "$sqlsrc/configure" --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c)
            cp "$builds/sqlite3/sqlite3.c" "$builds/sqlite3/sqlite3.h" "$sqlsrc/"
        fi
        mkdir -p "$qtbase/src/3rdparty/sqlite"
        cp "$sqlsrc/sqlite3.c" "$sqlsrc/sqlite3.h" "$qtbase/src/3rdparty/sqlite/"
        [ -f "$sqlsrc/sqlite3ext.h" ] && cp "$sqlsrc/sqlite3ext.h" "$qtbase/src/3rdparty/sqlite/"
        [ -f "$sqlsrc/src/sqlite3ext.h" ] && cp "$sqlsrc/src/sqlite3ext.h" "$qtbase/src/3rdparty/sqlite/"
    fi

    # Qt 6.4.2's Windows platform plugin asks for the OpenGL loader whenever dynamic GL is on,
    # even with OpenGL itself off; guard that one check as later Qt versions do.
    wwin="$qtbase/src/plugins/platforms/windows/qwindowswindow.cpp"
    if grep -q '^#if QT_CONFIG(dynamicgl)$' "$wwin"; then
        sed -i '/^static inline bool isSoftwareGl()/,/^}/ s/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' "$wwin"
    fi
fi

# Qt Multimedia builds Resonance Audio (Eigen, some 70 slow files) for its spatial audio even
# when spatial audio is off; the game plays plain sounds only, so it is built only with spatial audio.
mmsrc=$(srcdir qt6-multimedia 2>/dev/null || true)
if [ -n "$mmsrc" ] && grep -q '^add_subdirectory(resonance-audio)$' "$mmsrc/src/CMakeLists.txt"; then
    sed -i -e '/^add_subdirectory(resonance-audio)$/d' \
           -e 's/^    add_subdirectory(spatialaudio)$/    add_subdirectory(resonance-audio)\n&/' "$mmsrc/src/CMakeLists.txt"
fi

# One of its Windows headers names Qt's qurl.h as "QUrl.h", which only a Windows file system finds.
if [ -n "$mmsrc" ]; then
    sed -i 's|^#include "QUrl.h"$|#include <QtCore/qurl.h>|' "$mmsrc/src/plugins/multimedia/windows/player/mfplayercontrol_p.h"
fi

# Qt TextToSpeech 6.4.2 skips its whole build without Qt's QmlIntegration (from qtdeclarative),
# although its library and the SAPI engine need none of QML: built here without its QML part.
# Its one QML macro in a public header is then defined empty.
speechsrc=$(srcdir qt6-speech 2>/dev/null || true)
if [ -n "$speechsrc" ] && grep -q '^if(NOT TARGET Qt::QmlIntegration)$' "$speechsrc/CMakeLists.txt"; then
    sed -i 's/^if(NOT TARGET Qt::QmlIntegration)$/if(NOT TARGET Qt::Core)/' "$speechsrc/CMakeLists.txt"
    sed -i '/^ *Qt::QmlIntegration$/d' "$speechsrc/src/tts/CMakeLists.txt"
    sed -i 's|^#include <QtQmlIntegration/qqmlintegration.h>$|#if __has_include(<QtQmlIntegration/qqmlintegration.h>)\n&\n#elif !defined(QML_ELEMENT)\n#define QML_ELEMENT\n#endif|' \
        "$speechsrc/src/tts/qtexttospeech.h"
fi

# Its SAPI engine goes on asking for a voice's next attribute after any failure but the last
# one, for ever where the answer is always a failure (Wine's voice): the speech thread hangs.
# It stops at the first failure instead.
if [ -n "$speechsrc" ]; then
    sapi=$speechsrc/src/plugins/tts/sapi/qtexttospeech_sapi.cpp
    if ! grep -q 'ISpDataKey::EnumValues failed"; break;' "$sapi"; then
        sed -i '/qWarning() << "ISpDataKey::EnumValues failed";/{N;s/";\n *continue;/"; break;/}' "$sapi"
        rm -f "$builds/qt6-speech/.installed"
    fi
fi

# ---- build -----------------------------------------------------------------------------
host=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
        -DQT_BUILD_MANUAL_TESTS=OFF "${host[@]}")

# Only what the game uses: no OpenGL, D-Bus, printing, SQL drivers other than SQLite.
qtbase_options=(
    -DCMAKE_TOOLCHAIN_FILE="$toolchain"
    -DFEATURE_opengl=OFF -DFEATURE_dbus=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_sql_odbc=OFF -DFEATURE_sql_psql=OFF
    -DFEATURE_sql_mysql=OFF -DFEATURE_sql_sqlite=ON -DFEATURE_system_sqlite=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_md4c=OFF
    -DFEATURE_openssl=OFF -DFEATURE_icu=OFF
    # Debian's source leaves out the Wintab header the tablet support of qwindows needs.
    -DFEATURE_tabletevent=OFF
    -DFEATURE_xml=ON -DFEATURE_sql=ON -DFEATURE_testlib=ON -DFEATURE_widgets=ON
)

# Windows Media Foundation, which Qt Multimedia's Windows sound and player need: its finder
# asks for Mf, Mfplat … as Windows spells them, MinGW's files are lower case (libmf.a), and
# this file system tells the two apart. Without it Qt Multimedia has no sound on Windows.
mingw_lib=/usr/x86_64-w64-mingw32/lib
multimedia_options=(-DFEATURE_spatialaudio=OFF -DFEATURE_ffmpeg=OFF -DFEATURE_gstreamer=OFF)
for lib in Mf Mfuuid Mfplat Mfcore Propsys; do
    multimedia_options+=("-DWMF_${lib^^}_LIBRARY=$mingw_lib/lib${lib,,}.a")
done

# Windows headers that Qt's sources name as Windows spells them (<Mferror.h>, "Mfidl.h") but
# MinGW ships in lower case: a folder of one-line headers that include the lower-case file,
# searched through the environment (a compile flag would make Ninja rebuild finished files).
mingw_include=/usr/share/mingw-w64/include
case_headers=$cache/mingw-case-headers
make_case_headers() {
    local dir=$1 name lower
    mkdir -p "$case_headers"
    grep -rhoE '^\s*#\s*include\s*[<"][A-Za-z0-9_]+\.h[>"]' "$dir/src" 2>/dev/null |
        sed -E 's/.*[<"]([^>"]+)[>"].*/\1/' | sort -u |
        while read -r name; do
            lower=${name,,}
            [ "$name" != "$lower" ] && [ ! -e "$mingw_include/$name" ] && [ -e "$mingw_include/$lower" ] ||
                continue
            [ -f "$case_headers/$name" ] || printf '#include <%s>\n' "$lower" > "$case_headers/$name"
        done
}

build_module() {
    local m=$1 dir build
    [ -f "$src/$m.dir" ] || return 1
    build=$builds/$m
    [ -f "$build/.installed" ] && { echo "$m: installed already"; return 0; }
    dir=$(srcdir "$m")
    mkdir -p "$build"
    local opts=()
    if [ "$m" = qt6-base ]; then
        opts=("${qtbase_options[@]}")
    else
        make_case_headers "$dir"
        export CPLUS_INCLUDE_PATH=$case_headers
        opts=(-DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake")
        [ "$m" = qt6-multimedia ] && opts+=("${multimedia_options[@]}")
    fi
    # Configured again only when never finished or the options changed; Ninja then rebuilds
    # just what the change touches.
    local wanted="${common[*]} ${opts[*]}"
    if [ ! -f "$build/build.ninja" ] || [ "$(cat "$build/.options" 2>/dev/null)" != "$wanted" ]; then
        step "configuring $m"
        rm -f "$build/.options"
        cmake -S "$dir" -B "$build" "${common[@]}" "${opts[@]}" || return 1
        printf '%s' "$wanted" > "$build/.options"
    fi
    step "building $m"
    ninja -C "$build" -j"$jobs" || return 1
    step "installing $m"
    ninja -C "$build" install >/dev/null || return 1
    touch "$build/.installed"
}

failed=()
left_out=()
for m in "${modules[@]}"; do
    if built "$m"; then
        continue
    elif [ ! -f "$src/$m.dir" ]; then
        reason="its source is neither in the archive nor in $upstream"
    elif build_module "$m"; then
        continue
    else
        reason="it did not build"
    fi
    echo "!! $m is not built: $reason"
    if [[ $optional == *" $m "* ]]; then
        left_out+=("$m ($reason)")
    else
        failed+=("$m")
        [ "$m" = qt6-base ] && break # everything else needs it
    fi
done
step "done in $(( ($(date +%s) - started) / 60 )) min"
if [ ${#failed[@]} -gt 0 ]; then
    echo "Not built: ${failed[*]}; the game needs them (rerun to try again)."
    exit 1
fi
if [ ${#left_out[@]} -gt 0 ]; then
    (IFS=,; echo "Without ${left_out[*]}.") | sed 's/,/, /g' > "$prefix/.complete"
else
    : > "$prefix/.complete"
fi
echo "Qt for Windows is in $prefix.$(sed 's/^/ /' "$prefix/.complete")"
