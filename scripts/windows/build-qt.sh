#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Qt Base for one Windows line from Debian's own source of that Qt,
# cross-compiled with MinGW-w64, into a versioned cache folder outside the
# tree. Run inside the Debian 13 root by scripts/windows.sh.
#   win64: qt6-base, the version of the root's Qt 6 tools (moc, rcc, uic),
#          which a cross build of Qt 6 takes from the host;
#   win32: qtbase-opensource-src (Qt 5.15), which builds its own host tools.
# Reused when complete; rebuilt when missing or incomplete. How long each
# takes is in docs/install.md.
#
# Usage: build-qt.sh win64|win32      prints the Qt prefix on its last line
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$top/scripts/windows/qt-cache.sh"
line=${1:?usage: build-qt.sh win64|win32}
# The version Debian serves now keys the cache folder.
use_served_windows_line "$line"
[[ $qt_served == "$qt_version+"* ]] || {
    echo "Debian serves $qt_source '$qt_served', not Qt $qt_version" >&2
    exit 1
}

if qt_folder_complete "$qt_prefix" "$qt_major"; then
    echo "Qt for $line: using $qt_prefix"
    echo "$qt_prefix"
    exit 0
fi

start=$(date +%s)
echo "Qt for $line: building $qt_source $qt_served into $qt_prefix (once; it takes a while)"
rm -rf "$qt_prefix" "$qt_work/build"
mkdir -p "$qt_work"

# Debian's source package, from the root's deb-src lines (scripts/windows.sh).
# Qt 6 must be the version of the root's tools, which a cross build of Qt 6
# takes from the host; the root is brought up to date first, so they agree.
if [[ $qt_major == 6 ]]; then
    tools_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
    [[ $tools_version == "$qt_served" ]] || {
        echo "Qt's tools here are $tools_version, not $qt_source $qt_served" >&2
        exit 1
    }
fi
unpack_debian_source "$qt_source" "$qt_served" "$qt_version" "$qt_work"
src_dir=$qt_work/source

# Shared libraries; the image, font and regex libraries bundled; only the
# modules the program and its tests use.
if [[ $qt_major == 6 ]]; then
    # OpenGL left dynamic (the Windows platform plug-in does not build
    # without it); the tablet headers are removed from Debian's source.
    cmake -G Ninja -S "$src_dir" -B "$qt_work/build" \
        -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-${qt_triple%%-*}.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF \
        -DFEATURE_testlib=ON -DFEATURE_widgets=ON -DFEATURE_opengl_dynamic=ON \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_png=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_doubleconversion=OFF -DFEATURE_zstd=OFF -DQT_GENERATE_SBOM=OFF
    nice -n 10 cmake --build "$qt_work/build" --parallel "$(nproc)"
    cmake --install "$qt_work/build"
else
    # Qt 5's configure builds qmake and the host tools with the root's g++,
    # then the libraries with "$qt_triple-g++", which must be the posix-thread
    # compiler the program is built with (the only one the root installs).
    # (grep reads g++'s whole output from a file: a pipe into grep -q can
    # kill g++ with SIGPIPE and fail the check at random under pipefail.)
    grep -q '^Thread model: posix' <<<"$("$qt_triple-g++" -v 2>&1)" || {
        echo "$qt_triple-g++ is not the posix-thread MinGW-w64 compiler" >&2
        exit 1
    }
    mkdir -p "$qt_work/build"
    (cd "$qt_work/build" && "$src_dir/configure" -prefix "$qt_prefix" \
        -xplatform win32-g++ -device-option CROSS_COMPILE="$qt_triple-" \
        -opensource -confirm-license -release -shared -nomake examples -nomake tests \
        -no-dbus -no-icu -no-openssl -no-zstd -no-sql-sqlite -no-sql-odbc -opengl desktop \
        -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre \
        -no-feature-network -no-feature-sql -no-feature-concurrent \
        -no-feature-xml -no-feature-tabletevent)
    nice -n 10 make -C "$qt_work/build" -j"$(nproc)"
    make -C "$qt_work/build" install
fi
# The source's copyright file travels with the DLLs (Qt 6's also comes with
# the root's qt6-base-dev).
cp "$src_dir/debian/copyright" "$qt_prefix/debian-copyright"
echo "$qt_version $qt_served" >"$qt_prefix/$qt_stamp_name"
rm -rf "$qt_work"
# The line's Qts built from older Debian revisions (and their work folders,
# and the folder of old, named by the Qt version alone) are no longer used.
for old in "$kidsum_cache"/qt-"$qt_version"{,+*}-"$qt_suffix"{,-work}; do
    [[ $old == "$qt_prefix" || ! -e $old ]] || { echo "removing $old"; rm -rf "$old"; }
done

echo "Qt for $line: built in $(( ($(date +%s) - start) / 60 )) min $(( ($(date +%s) - start) % 60 )) s"
echo "$qt_prefix"
