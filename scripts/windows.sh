#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program, cross-built with MinGW-w64 in a minimal Debian 13 root
# and tested under Wine there, for each Windows line:
#   win64  Qt 6, for 64-bit Windows 10 and 11
#   win32  Qt 5.15, for Windows 7 SP1 to 11, 32-bit and 64-bit
#
#   bash scripts/windows.sh [LINE ...]       builds each line's Qt into its
#                  cache folder when it is missing (once; docs/install.md
#                  says how long it takes), then kidsum.exe, the zip and the
#                  installer, and prints their sizes and SHA-256
#   bash scripts/windows.sh test [LINE ...]  the same, then every Windows
#                  test: the test programs through Wine, the Windows 7
#                  import check (win32), the PE protections, the real
#                  window, the browser, the zip and the installer
#   bash scripts/windows.sh reproducible LINE   builds the line's packages
#                  twice in two fresh clones and compares them
#   bash scripts/windows.sh check [LINE ...]    says, for each line, whether
#                  its cached Qt was built from the Debian revision served
#                  now; exits 0 when all are, else 1
# Without a LINE, both lines. Every run first brings the root up to date with
# Debian 13's current packages; a Qt built from an older revision of its
# Debian source is built again (scripts/windows/build-qt.sh).
#
# Needs root (through sudo when not root): it makes the root and runs in it.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
source scripts/deps.sh
source scripts/windows/qt-cache.sh
mode=build
[[ ${1:-} =~ ^(build|test|reproducible|check)$ ]] && { mode=$1; shift; }
lines=("$@")
[[ ${#lines[@]} -gt 0 ]] || lines=("${windows_lines[@]}")
for line in "${lines[@]}"; do
    use_windows_line "$line" >/dev/null || {
        echo "usage: bash scripts/windows.sh [test|reproducible|check] [win64] [win32]" >&2
        exit 2
    }
done

# Everything below runs in a minimal Debian 13 root in the cache folder, where
# MinGW-w64 and the tools of the Qt 6 that is built (moc, rcc, uic) are
# Debian's own packages; this machine needs only debootstrap. The source tree
# and the cache folder appear in the root at the same paths. The root is made
# once; each run has a mount namespace of its own, so two runs never unmount
# each other's folders.
if [[ ! -f /etc/kidsum-windows-root ]]; then
    [[ $(id -u) -eq 0 ]] || exec sudo bash "$0" "$mode" "${lines[@]}"
    in_build_root "$top" -- bash "$top/scripts/windows.sh" "$mode" "${lines[@]}"
    exit
fi

# The root follows Debian 13: its updates and security fixes are installed at
# every run (MinGW-w64, Qt's tools, NSIS, Wine), and its deb-src lines give
# the Qt sources (build-qt.sh).
tools=()
[[ $mode == test ]] && tools=("${headless_packages[@]}" python3)
update_build_root "${build_packages[@]}" "${run_packages[@]}" "${windows_packages[@]}" "${tools[@]}"

if [[ $mode == check ]]; then
    status=0
    for line in "${lines[@]}"; do
        use_served_windows_line "$line"
        if qt_folder_complete "$qt_prefix" "$qt_major"; then
            echo "current: $line, Qt from $qt_source $qt_served"
        elif qt_cache_complete "$line"; then
            echo "STALE: $line, the cached Qt ($(qt_cached_folders "$line" | xargs -n1 basename | paste -sd ' '))" \
                 "was built from an older revision than $qt_source $qt_served, which Debian serves now"
            status=1
        else
            echo "missing: $line, no Qt for Windows cached; Debian serves $qt_source $qt_served"
            status=1
        fi
    done
    exit $status
fi

began=$(date +%s)
# Each line's Qt, built from the Debian revision served now (once; reused
# while it stays current): the toolchain (cmake/windows.cmake) reads it from
# KIDSUM_QT_WINDOWS, set here for each line.
declare -A qt_of
for line in "${lines[@]}"; do
    bash scripts/windows/build-qt.sh "$line"
    use_served_windows_line "$line"
    qt_of[$line]=$qt_prefix
done

# The title and version of a build, for the names of its packages and for
# the checks under Wine.
fact() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }
# Configures, builds and packs line $1 from the tree $2 into $2/build/$1.
package_line() {
    local line=$1 tree=$2
    export KIDSUM_QT_WINDOWS=${qt_of[$line]}
    cmake --preset "$line" -S "$tree" "${@:3}" >/dev/null
    cmake --build "$tree/build/$line"
    (cd "$tree/build/$line" && cpack -G ZIP >/dev/null && cpack -G NSIS >/dev/null)
}
packages_of() {
    local build=$1 line=$2 version
    version=$(fact "$build" CMAKE_PROJECT_VERSION)
    echo "$build/kidsum-$version-$line.zip" "$build/kidsum-$version-$line-setup.exe"
}

if [[ $mode == reproducible ]]; then
    work=$(mktemp -d /tmp/kidsum-reproducible.XXXXXX)
    trap 'rm -rf "$work"' EXIT
    commit=$(git -C "$top" rev-parse HEAD)
    status=0
    for line in "${lines[@]}"; do
        for clone in "$work/first" "$work/second-build-elsewhere/clone"; do
            [[ -d $clone ]] || {
                git clone -q "$top" "$clone" && git -C "$clone" checkout -q "$commit"
                # The second clone's files are dated otherwise.
                [[ $clone == "$work/first" ]] || find "$clone" -exec touch -h -d '2001-02-03 04:05:06' {} +
            }
            package_line "$line" "$clone" -DBUILD_TESTING=OFF >"$clone-$line.log"
        done
        read -ra first < <(packages_of "$work/first/build/$line" "$line")
        for a in "${first[@]}"; do
            compare_builds "$a" "$work/second-build-elsewhere/clone/build/$line/$(basename "$a")" ||
                status=1
        done
    done
    exit $status
fi

for line in "${lines[@]}"; do
    step=$(date +%s)
    package_line "$line" "$top"
    for package in $(packages_of "build/$line" "$line"); do
        [[ -f $package ]] || { echo "cpack made no $package" >&2; exit 1; }
        echo "$package: $(( $(stat -c %s "$package") / 1024 )) KiB, SHA-256 $(sha256sum "$package" | cut -d' ' -f1)"
    done
    echo "$line program and packages: $(( $(date +%s) - step )) s"
done

if [[ $mode == test ]]; then
    for line in "${lines[@]}"; do
        build=build/$line
        export KIDSUM_QT_WINDOWS=${qt_of[$line]}
        export KIDSUM_TITLE KIDSUM_VERSION KIDSUM_MAIN_BASE
        KIDSUM_TITLE=$(fact "$build" CMAKE_PROJECT_DESCRIPTION)
        KIDSUM_VERSION=$(fact "$build" CMAKE_PROJECT_VERSION)
        KIDSUM_MAIN_BASE=$(fact "$build" KIDSUM_MAIN_BASE)

        step=$(date +%s)
        # A fresh Wine prefix for this run; the test programs share it.
        WINEPREFIX=$(mktemp -d "/tmp/kidsum-wine-ctest-$line.XXXXXX")
        export WINEPREFIX
        # Wine opens windows (Qt's message window among them) on an X display.
        /usr/bin/python3 tests/virtual_display.py --screen 1024x768x24 -- ctest --preset "$line"
        /usr/lib/wine/wineserver -k 2>/dev/null || true
        rm -rf "$WINEPREFIX"
        unset WINEPREFIX
        echo "$line test programs under Wine: $(( $(date +%s) - step )) s"

        step=$(date +%s)
        both=()
        [[ " ${lines[*]} " == *" win64 "* && " ${lines[*]} " == *" win32 "* ]] && both=(--both-lines)
        /usr/bin/python3 tests/windows/wine_checks.py --line "$line" --build "$build" \
            --shots "$build/wine-shots" "${both[@]}"
        echo "$line real-window checks under Wine: $(( $(date +%s) - step )) s"
    done
fi
echo "scripts/windows.sh $mode ${lines[*]}: $(( $(date +%s) - began )) s in all"
