# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Toolchain of the Windows presets: the program for one Windows line, built
# with MinGW-w64 against the Qt that scripts/windows/build-qt.sh keeps in the
# line's cache folder. cmake/win64.cmake and cmake/win32.cmake name the line
# and include this file. Tests run through Wine (scripts/windows/wine-run.sh).
#   win64: Qt 6, 64-bit Windows 10 and 11, with the host's Qt 6 tools;
#   win32: Qt 5.15, Windows 7 SP1 to 11, its tools built with it.

# Read on every pass (CMake re-reads a toolchain file in each try_compile):
# the Qt versions and the stamp's name (cached_qt.cmake).
include("${CMAKE_CURRENT_LIST_DIR}/cached_qt.cmake")
if(KIDSUM_WINDOWS_LINE STREQUAL "win64")
    set(kidsum_arch x86_64)
    set(kidsum_bits 64)
    set(kidsum_qt_major 6)
elseif(KIDSUM_WINDOWS_LINE STREQUAL "win32")
    set(kidsum_arch i686)
    set(kidsum_bits 32)
    set(kidsum_qt_major 5)
else()
    message(FATAL_ERROR "KIDSUM_WINDOWS_LINE is '${KIDSUM_WINDOWS_LINE}': win64 or win32")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-${kidsum_arch}.cmake")

# The line's Qt, built from the Debian revision served now.
kidsum_cached_qt(KIDSUM_QT_WINDOWS KIDSUM_QT_WINDOWS "${kidsum_qt${kidsum_qt_major}_version}"
    "mingw${kidsum_bits}" scripts/windows.sh)
# What the Qt was built from, for the notices shipped with the program.
set(KIDSUM_QT_STAMP "${KIDSUM_QT_WINDOWS}/${kidsum_qt_stamp_name}")
set(kidsum_qt_config "${KIDSUM_QT_WINDOWS}/lib/cmake/Qt${kidsum_qt_major}/Qt${kidsum_qt_major}Config.cmake")
if(NOT EXISTS "${kidsum_qt_config}")
    message(FATAL_ERROR "No Qt for Windows in ${KIDSUM_QT_WINDOWS}: run scripts/windows.sh, "
        "which builds it, or point KIDSUM_QT_WINDOWS at one")
endif()

list(PREPEND CMAKE_PREFIX_PATH "${KIDSUM_QT_WINDOWS}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${KIDSUM_QT_WINDOWS}")
if(kidsum_qt_major EQUAL 6)
    # Debian's Qt 6.8 source leaves the plug-ins' targets out of find_package
    # by default; the Windows folder installs the plug-ins from them.
    set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)
    set(QT_HOST_PATH /usr)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()

set(CMAKE_CROSSCOMPILING_EMULATOR
    "${CMAKE_CURRENT_LIST_DIR}/../scripts/windows/wine-run.sh;${KIDSUM_WINDOWS_LINE}")
