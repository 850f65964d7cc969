#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build tree and checks it as Debian would: lintian must find
# no error and no warning but the overridden ones, and the package must hold the program in
# /usr/games with its shipped files in /usr/share/piyomoji (where it looks, ../share/piyomoji)
# and its modules in /usr/lib/games/piyomoji (../lib/games/piyomoji),
# the manual pages, the copyright file and the changelog.
#   check_package.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    exit 1
fi
debs=("$out"/*.deb)
deb=${debs[0]}
echo "Checking $deb"

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
missing=0
for path in ./usr/games/piyomoji ./usr/share/piyomoji/doubutu.bmp ./usr/share/piyomoji/doubutu.txt \
    ./usr/share/applications/jp.kotopiapri.piyomoji.desktop \
    ./usr/share/man/man6/piyomoji.6.gz ./usr/share/man/ja/man6/piyomoji.6.gz \
    ./usr/share/doc/piyomoji/copyright ./usr/share/doc/piyomoji/changelog.gz; do
    if ! grep -qxF "$path" <<<"$contents"; then
        echo "The package lacks $path"
        missing=1
    fi
done
# The features' modules, where the program looks for them (../lib/games/piyomoji from /usr/games).
for module in sound speech progress setmaker recording; do
    if ! grep -qxF "./usr/lib/games/piyomoji/piyo_${module}.so" <<<"$contents"; then
        echo "The package lacks /usr/lib/games/piyomoji/piyo_${module}.so"
        missing=1
    fi
done
if grep -q '^\./usr/bin/' <<<"$contents"; then
    echo "The package puts a program in /usr/bin; games belong in /usr/games"
    missing=1
fi

# The shipped files, and nothing a run of the game, a test or a benchmark left behind.
unpacked="$out/unpacked"
dpkg-deb -x "$deb" "$unpacked"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
if ! cmake -DSHIPPED="$source_dir/assets/data" -DFOLDER="$unpacked/usr/share/piyomoji" \
    -DNAME="The package's /usr/share/piyomoji" -P "$source_dir/tests/package/check_clean_folder.cmake"; then
    missing=1
fi
for set in doubutu tabemono sonota1 sonota2; do
    if ! grep -qxF "./usr/share/piyomoji/${set}_4x.cells" <<<"$contents"; then
        echo "The package lacks ${set}_4x.cells"
        missing=1
    fi
done

# (--show-overrides would make the overridden warnings fail the run too.)
status=0
lintian --fail-on error,warning "$deb" || status=$?
[ "$missing" -eq 0 ] && [ "$status" -eq 0 ]
