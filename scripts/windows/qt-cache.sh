# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The two Windows lines, where each one's cached Qt lives and how to tell it
# is complete and current. Sourced by the Windows scripts and by .ci/run; the
# CMake toolchain (cmake/windows.cmake) reads the versions and the stamp's
# name from here.
#   win64: Qt 6 for 64-bit Windows 10 and 11;
#   win32: Qt 5.15 for Windows 7 SP1 to 11, 32-bit and 64-bit (the last Qt
#          that runs on 7 and on 32-bit Windows).
# Both are built from Debian 13's own sources in a minimal Debian 13 root,
# whose packages give the cross-compilers (and Qt 6's host tools).
#
# A cached Qt is keyed by the full Debian version of the source it was built
# from (qt-6.8.2+dfsg-9+deb13u2-mingw64): when Debian serves a newer
# revision, that folder no longer matches and the Qt is built again; once the
# new one is complete, the line's older folders are removed.
source "$(dirname "${BASH_SOURCE[0]}")/../debian-root.sh"
windows_lines=(win64 win32)
qt6_version=6.8.2
qt5_version=5.15.15
qt_stamp_name=.kidsum-complete
windows_root=$kidsum_cache/debian-13-windows

# Sets the facts of line $1: qt_version, qt_major, qt_triple (the MinGW-w64
# target), qt_source (Debian's source package), qt_suffix (the cache folder's
# ending) and, given Debian's full version of that source as $2, qt_prefix and
# qt_work.
use_windows_line() {
    case $1 in
    win64) qt_version=$qt6_version qt_major=6 qt_triple=x86_64-w64-mingw32 qt_source=qt6-base ;;
    win32) qt_version=$qt5_version qt_major=5 qt_triple=i686-w64-mingw32 qt_source=qtbase-opensource-src ;;
    *) echo "unknown Windows line: $1 (win64 or win32)" >&2; return 2 ;;
    esac
    windows_line=$1
    qt_suffix=mingw${1#win}
    qt_prefix=
    qt_work=
    if [[ -n ${2:-} ]]; then
        qt_prefix=$kidsum_cache/qt-$2-$qt_suffix
        qt_work=$qt_prefix-work
    fi
}

# Sets the facts of line $1 as use_windows_line does, for the revision of its
# Qt source that Debian serves now, qt_served (debian_source_version, in the
# build root).
use_served_windows_line() {
    use_windows_line "$1" || return
    qt_served=$(debian_source_version "$qt_source") || return
    use_windows_line "$1" "$qt_served"
}

# Whether the Qt in folder $1 is built and installed whole (major version $2).
qt_folder_complete() {
    [[ -f $1/$qt_stamp_name && -f $1/bin/Qt${2}Widgets.dll && -f $1/bin/Qt${2}Test.dll \
       && -f $1/plugins/platforms/qwindows.dll && -f $1/lib/cmake/Qt${2}/Qt${2}Config.cmake ]]
}

# Prints the complete cached Qt folders of line $1, if any (normally one).
qt_cached_folders() {
    local folder
    use_windows_line "$1" || return
    for folder in "$kidsum_cache"/qt-"$qt_version"+*-"$qt_suffix"; do
        qt_folder_complete "$folder" "$qt_major" && echo "$folder"
    done
    return 0
}

# Whether line $1 has any complete cached Qt (current or not): what .ci/run
# asks before it enters the root, which tells whether it is current.
qt_cache_complete() {
    [[ -n $(qt_cached_folders "$1") ]]
}

# Outside the root, as root: runs a command in the Debian 13 root of the
# Windows and web builds, made from the cached minimal root when it is
# missing, with the source tree $1 and the cache folder bound at the same
# paths. Returns the command's status.
#   in_build_root TREE -- COMMAND ...
in_build_root() {
    local tree=$1
    shift 2
    if [[ ! -f $windows_root/.kidsum-complete ]]; then
        remove_root "$windows_root"
        mkdir -p "$windows_root"
        cp -a "$(debian_base_root 13)/." "$windows_root/"
        touch "$windows_root/etc/kidsum-windows-root" "$windows_root/.kidsum-complete"
    fi
    in_root "$windows_root" "$tree" "$kidsum_cache" -- "$@"
}

# In the root: brings it up to date with Debian 13, its updates and its
# security archive, gives it the deb-src lines that the Qt sources come from,
# and installs the packages named that are missing (ensure_packages, from
# deps.sh). A Windows and a web build may run in the root at once: the
# second waits here for the first, as apt's own locks would fail it at once.
update_build_root() (
    flock 9
    [[ -f /etc/apt/sources.list.d/kidsum-sources.list ]] ||
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >/etc/apt/sources.list.d/kidsum-sources.list
    [[ $(dpkg --print-foreign-architectures) == *i386* ]] || dpkg --add-architecture i386
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get full-upgrade -y -q --no-install-recommends
    ensure_packages "$@"
) 9>/var/lib/kidsum-build-root.lock

# In the root: fetches Debian's source package $1 at version $2 (of Qt $3)
# into the work folder $4 and unpacks it as $4/source, once.
unpack_debian_source() {
    local source=$1 version=$2 upstream=$3 work=$4
    if [[ ! -f $work/source/.kidsum-unpacked ]]; then
        rm -rf "$work/$source"[-_]* "$work/source"
        (cd "$work" && apt-get source -q --only-source "$source=$version")
        mv "$work/$source-$upstream+dfsg" "$work/source"
        dpkg-parsechangelog -l "$work/source/debian/changelog" -S Version >"$work/source/.kidsum-unpacked"
    fi
    [[ $(cat "$work/source/.kidsum-unpacked") == "$version" ]] || {
        echo "$work/source holds $(cat "$work/source/.kidsum-unpacked"), not $version" >&2
        return 1
    }
}

# In the root, after apt-get update: Debian's full version of the source
# package $1 that apt would fetch now (its newest in the release, its updates
# and its security archive).
debian_source_version() {
    # Its lines: 'URI' FILE SIZE HASH; the .dsc's FILE is SOURCE_VERSION.dsc.
    apt-get --print-uris --only-source source "$1" 2>/dev/null |
        awk -v dsc="^$1_" '$2 ~ dsc && $2 ~ /\.dsc$/ { sub(dsc, "", $2); sub(/\.dsc$/, "", $2); print $2 }'
}
