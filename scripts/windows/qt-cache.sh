# The two Windows lines, where each one's cached Qt lives and how to tell it
# is complete. Sourced by the Windows scripts and by .ci/run; the CMake
# toolchain (cmake/windows.cmake) reads the versions and the stamp's name
# from here.
#   win64: Qt 6 for 64-bit Windows 10 and 11;
#   win32: Qt 5.15 for Windows 7 SP1 to 11, 32-bit and 64-bit (the last Qt
#          that runs on 7 and on 32-bit Windows).
# Both are built from Debian 13's own sources in a minimal Debian 13 root,
# whose packages give the cross-compilers (and Qt 6's host tools).
source "$(dirname "${BASH_SOURCE[0]}")/../debian-root.sh"
windows_lines=(win64 win32)
qt6_version=6.8.2
qt5_version=5.15.15
qt_stamp_name=.kidsum-complete
windows_root=$kidsum_cache/debian-13-windows

# Sets the facts of line $1: qt_version, qt_major, qt_triple (the MinGW-w64
# target), qt_source (Debian's source package), qt_prefix and qt_work.
use_windows_line() {
    case $1 in
    win64) qt_version=$qt6_version qt_major=6 qt_triple=x86_64-w64-mingw32 qt_source=qt6-base ;;
    win32) qt_version=$qt5_version qt_major=5 qt_triple=i686-w64-mingw32 qt_source=qtbase-opensource-src ;;
    *) echo "unknown Windows line: $1 (win64 or win32)" >&2; return 2 ;;
    esac
    windows_line=$1
    qt_prefix=$kidsum_cache/qt-$qt_version-mingw${1#win}
    qt_work=$qt_prefix-work
}

# Whether line $1's Qt is built and installed whole.
qt_cache_complete() {
    use_windows_line "$1" || return
    [[ -f $qt_prefix/$qt_stamp_name && -f $qt_prefix/bin/Qt${qt_major}Widgets.dll \
       && -f $qt_prefix/bin/Qt${qt_major}Test.dll && -f $qt_prefix/plugins/platforms/qwindows.dll \
       && -f $qt_prefix/lib/cmake/Qt${qt_major}/Qt${qt_major}Config.cmake ]]
}
