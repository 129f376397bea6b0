#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Qt Base for WebAssembly from Debian's own qt6-base source with
# Debian's emscripten into a versioned cache folder outside the tree: static
# (Qt's wasm port builds no other) and without threads (a browser gives them
# only to a page its server isolates with extra headers), and as lean as the
# Windows builds. Run inside the cached Debian 13 root, whose Qt 6 tools (moc,
# rcc, uic), which a cross build of Qt 6 takes from the host, must be of the
# source's version. Reused when complete and built with the emscripten
# installed now; rebuilt otherwise.
#
# Usage: build-qt.sh          prints the Qt prefix on its last line
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$top/scripts/deps.sh"
source "$top/scripts/web/qt-cache.sh"
ensure_packages cmake ninja-build qt6-base-dev qt6-base-dev-tools "${web_packages[@]}"
# The version Debian serves now keys the cache folder.
qt_debian_version=$(debian_source_version "$web_qt_source")
[[ $qt_debian_version == "$web_qt_version+"* ]] || {
    echo "Debian serves $web_qt_source '$qt_debian_version', not Qt $web_qt_version" >&2
    exit 1
}
use_web_qt "$qt_debian_version"

if web_qt_folder_current "$web_qt_prefix"; then
    echo "Qt for WebAssembly: using $web_qt_prefix"
    echo "$web_qt_prefix"
    exit 0
fi

start=$(date +%s)
emscripten_version=$(web_emscripten_installed)
echo "Qt for WebAssembly: building $web_qt_source $qt_debian_version with emscripten" \
     "$emscripten_version into $web_qt_prefix (once; it takes a while)"
rm -rf "$web_qt_prefix" "$web_qt_work/build"
mkdir -p "$web_qt_work"

tools_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
[[ $tools_version == "$qt_debian_version" ]] || {
    echo "Qt's tools here are $tools_version, not $web_qt_source $qt_debian_version" >&2
    exit 1
}
unpack_debian_source "$web_qt_source" "$qt_debian_version" "$web_qt_version" "$web_qt_work"
src_dir=$web_qt_work/source

# Qt's configure insists on an emsdk (scripts/web/qt-cache.sh); the one in
# the prefix serves the build and, later, the program's build.
web_make_emsdk "$web_emsdk"
web_use_emsdk "$web_qt_prefix"

# The modules the program and its tests use; the image, font and regex
# libraries bundled. OpenGL stays: the wasm platform plug-in needs its
# headers even where nothing draws with it.
step=$(date +%s)
cmake -G Ninja -S "$src_dir" -B "$web_qt_work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$web_emscripten_root/cmake/Modules/Platform/Emscripten.cmake" \
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$web_qt_prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_thread=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_testlib=ON -DFEATURE_widgets=ON -DFEATURE_jpeg=ON \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_zstd=OFF -DQT_GENERATE_SBOM=OFF
echo "Qt for WebAssembly: configured in $(( $(date +%s) - step )) s"
step=$(date +%s)
nice -n 10 cmake --build "$web_qt_work/build" --parallel "$(nproc)"
echo "Qt for WebAssembly: compiled in $(( ($(date +%s) - step) / 60 )) min $(( ($(date +%s) - step) % 60 )) s"
cmake --install "$web_qt_work/build"
# The source's copyright file travels with what the page ships.
cp "$src_dir/debian/copyright" "$web_qt_prefix/debian-copyright"
echo "$emscripten_version" >"$web_qt_prefix/$web_emscripten_stamp_name"
echo "$web_qt_version $qt_debian_version" >"$web_qt_prefix/$qt_stamp_name"
web_qt_folder_complete "$web_qt_prefix" || {
    echo "$web_qt_prefix is incomplete after the install" >&2
    exit 1
}
rm -rf "$web_qt_work"
# The Qts built from older Debian revisions (and their work folders) are no
# longer used.
for old in "$kidsum_cache"/qt-"$web_qt_version"+*-"$web_qt_suffix"{,-work}; do
    [[ $old == "$web_qt_prefix" || ! -e $old ]] || { echo "removing $old"; rm -rf "$old"; }
done

echo "Qt for WebAssembly: built in $(( ($(date +%s) - start) / 60 )) min $(( ($(date +%s) - start) % 60 )) s"
echo "$web_qt_prefix"
