#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the game and its tests for 64-bit Windows with the Qt that toolchain.sh made,
# gathers everything the program needs to run beside it, and makes the installer with NSIS:
#   scripts/windows/build.sh     → build-windows/piyomoji-<version>-setup.exe, and
#                                  build-windows/piyomoji/, the game to copy as a folder
#   scripts/windows/build.sh TEST...   the same, with only the tests named built
# The installer also runs silently: piyomoji-<version>-setup.exe /S [/D=C:\folder]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/scripts/windows
cache=${PIYOMOJI_CACHE:-$HOME/.cache/piyomoji}
qt=$cache/qt-6.4.2-mingw
toolchain=$cache/mingw-w64-x86_64.cmake
out=${PIYO_WINDOWS_OUT:-$root/build-windows}
build=$out/build
stage=$out/stage

if [ ! -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ] || [ ! -f "$toolchain" ]; then
    echo "No Qt for Windows in $qt: run scripts/windows/toolchain.sh first (hours, once)." >&2
    exit 1
fi
objdump=x86_64-w64-mingw32-objdump
gcc_dll_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")

# ---- pictures drawn by the host build's tools ------------------------------------------------
# The cross build cannot run the tools it builds, and its Qt may lack SVG: the host build draws
# the screens' backgrounds and the window icon (as the Linux build embeds them), and the icon's
# sizes for the .ico.
mkdir -p "$out"
host_build=$root/build
drawn=$out/prerendered
icon=$out/piyomoji.ico
if [ ! -f "$icon" ] || [ ! -f "$drawn/images/icon/64/icon.pixels" ] ||
   [ -n "$(find "$root/assets/images" -name '*.svg' -newer "$icon")" ]; then
    [ -f "$host_build/CMakeCache.txt" ] || cmake -S "$root" -B "$host_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$host_build" --target render_icon render_backdrop
    rm -rf "$drawn" && mkdir -p "$drawn/images"
    for picture in start_background score_background; do
        "$host_build/assets/render_backdrop" "$root/assets/images/$picture.svg" "$drawn/images/$picture.pixels"
    done
    "$host_build/render_icon" --pixels "$root/assets/images/icon.svg" "$drawn/images/icon" icon 16 24 32 48 64
    sizes=(16 24 32 48 64 128 256)
    "$host_build/render_icon" "$root/assets/images/icon.svg" "$out/icons" piyomoji "${sizes[@]}"
    python3 - "$icon" "${sizes[@]/#/$out/icons/}" <<'PY'
# An .ico holding PNG images (Windows Vista and later read them): a header, one directory
# entry per size, then the PNG files as they are.
import struct, sys
out, dirs = sys.argv[1], sys.argv[2:]
images = []
for d in dirs:
    size = int(d.rsplit('/', 1)[1])
    with open(f"{d}/piyomoji.png", "rb") as f:
        images.append((size, f.read()))
offset = 6 + 16 * len(images)
head = struct.pack("<HHH", 0, 1, len(images))
entries, data = b"", b""
for size, png in images:
    side = 0 if size >= 256 else size
    entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset + len(data))
    data += png
with open(out, "wb") as f:
    f.write(head + entries + data)
PY
fi

# The shipped sets' cells files, cut by the host build's tool: the same bytes on every system.
[ -f "$host_build/CMakeCache.txt" ] || cmake -S "$root" -B "$host_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$host_build" --target picture_cells
cells=$(sed -n 's/^PIYO_CELLS_DIR:INTERNAL=//p' "$host_build/CMakeCache.txt")

# ---- the game and its tests --------------------------------------------------------------
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_PREFIX_PATH="$qt" \
    -DCMAKE_STRIP="$(command -v x86_64-w64-mingw32-strip)" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$here/wine-exec.sh" \
    -DPIYO_WINDOWS_ICON="$icon" -DPIYO_PRERENDERED_DIR="$drawn" -DPIYO_HOST_CELLS_DIR="$cells" \
    -DPIYO_BENCHMARKS=OFF \
    "${launcher[@]}"
if [ $# -gt 0 ]; then
    # Only the game and the tests named: the whole set of tests is most of the build.
    cmake --build "$build" -j"$(nproc)" --target windows_game "$@"
else
    cmake --build "$build" -j"$(nproc)"
fi

# ---- what the installer holds ---------------------------------------------------------------
rm -rf "$stage"
cmake --install "$build" --prefix "$stage" --strip
bin=$stage/bin

# Qt's plugins: the window system, picture formats (the icon and pictures), the SQLite driver,
# the sound and speech back-ends and the native widget style, where they were built.
for type in platforms imageformats iconengines sqldrivers multimedia texttospeech styles; do
    [ -d "$qt/plugins/$type" ] || continue
    mkdir -p "$bin/$type"
    for dll in "$qt/plugins/$type"/*.dll; do
        [ -e "$dll" ] || continue
        case "$(basename "$dll")" in
            # Platforms the game does not run on; the offscreen one serves the tests only.
            qdirect2d.dll|qminimal.dll|qoffscreen.dll) continue ;;
            # Qt's stand-in speech engine, for Qt's own tests.
            qtexttospeech_mock*.dll) continue ;;
            *d.dll) [ -e "${dll%d.dll}.dll" ] && continue ;; # debug builds beside release ones
        esac
        cp "$dll" "$bin/$type/"
    done
done

# Every DLL the program, its modules and the plugins name, found among Qt's and MinGW's, recursively. What
# is found nowhere is Windows' own (KERNEL32.dll, USER32.dll ...).
dll_search=("$qt/bin" "$gcc_dll_dir" /usr/x86_64-w64-mingw32/lib /usr/x86_64-w64-mingw32/bin)
find_dll() {
    local name=$1 dir hit
    for dir in "${dll_search[@]}"; do
        hit=$(find "$dir" -maxdepth 1 -iname "$name" -print -quit 2>/dev/null)
        [ -n "$hit" ] && { echo "$hit"; return 0; }
    done
    return 1
}
declare -A seen=()
queue=("$bin/piyomoji.exe")
while IFS= read -r -d '' plugin; do queue+=("$plugin"); done < <(find "$bin" -mindepth 2 -name '*.dll' -print0)
# The game's own modules beside it name Multimedia, Charts, text-to-speech and SQL.
while IFS= read -r -d '' module; do queue+=("$module"); done < <(find "$bin" -maxdepth 1 -name 'piyo_*.dll' -print0)
while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    while read -r name; do
        key=${name,,}
        [ -n "${seen[$key]:-}" ] && continue
        seen[$key]=1
        if path=$(find_dll "$name"); then
            cp "$path" "$bin/"
            queue+=("$bin/$(basename "$path")")
        fi
    done < <("$objdump" -p "$file" | sed -n 's/^\s*DLL Name: //p')
done
x86_64-w64-mingw32-strip --strip-unneeded "$bin"/*.dll "$bin"/*/*.dll 2>/dev/null || true

# Qt's own texts in Japanese (standard dialogs and buttons): the .qm files are the same on
# every system, so Debian's serve. A program with Qt's DLLs beside it is Qt's prefix, so Qt
# looks for them in translations\ beside the program (not beside bin\).
if [ -f /usr/share/qt6/translations/qtbase_ja.qm ]; then
    mkdir -p "$bin/translations"
    cp /usr/share/qt6/translations/qtbase_ja.qm "$bin/translations/"
fi

# The IPA fonts, for a Windows without Japanese fonts; the game reaches for them last. Their
# licence travels with them.
mkdir -p "$bin/fonts"
for font in /usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf \
            /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf \
            /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf \
            /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf; do
    [ -f "$font" ] && cp "$font" "$bin/fonts/"
done
[ -f /usr/share/doc/fonts-ipafont-gothic/copyright ] &&
    cp /usr/share/doc/fonts-ipafont-gothic/copyright "$bin/fonts/IPA_Font_License.txt"

# A copy to run from a folder of its own, such as a school's shared drive: the program and
# the shipped files side by side, so the game keeps its records in that folder.
rm -rf "$out/piyomoji"
mkdir -p "$out/piyomoji"
cp -r "$bin/." "$out/piyomoji/"
cp -r "$stage/share/piyomoji/." "$out/piyomoji/"

# The tests run on a Wine without Japanese fonts: they find the shipped ones as the game does,
# in fonts\ beside them (Qt's CMake puts every Windows program at the top of the build).
rm -rf "$build/fonts" "$build/tests/fonts"
mkdir -p "$build/fonts"
cp "$bin/fonts/"*.ttf "$build/fonts/" 2>/dev/null || true
# And Qt's Japanese texts in the translations folder the installer ships beside the program: a
# qt.conf beside the tests names that folder, and Qt's own folder (drive Z: under Wine) for
# everything else (the tests take Qt's DLLs from there).
if [ -d "$bin/translations" ]; then
    printf '[Paths]\r\nPrefix = Z:%s\r\nTranslations = Z:%s\r\n' "$qt" "$bin/translations" \
        > "$build/qt.conf"
else
    rm -f "$build/qt.conf"
fi

# ---- the installer -------------------------------------------------------------------------
version=$(sed -n 's/^project(piyomoji VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
setup=$out/piyomoji-$version-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DSTAGE="$stage" -DOUTFILE="$setup" -DVERSION="$version" \
    -DICON="$icon" "$here/piyomoji.nsi"
echo "Installer: $setup ($(du -h "$setup" | cut -f1))"
