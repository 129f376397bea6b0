# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Toolchain of the web preset: the program for the browser, built with
# Debian's emscripten against the Qt for WebAssembly that
# scripts/web/build-qt.sh keeps in the cache folder (static, no threads).
# Qt's own toolchain file does the rest: it loads emscripten's and points
# find_package at that Qt.

# Read on every pass (CMake re-reads a toolchain file in each try_compile):
# the Qt version and the stamp's name (cached_qt.cmake).
include("${CMAKE_CURRENT_LIST_DIR}/cached_qt.cmake")

# The Qt, built from the Debian revision served now.
kidsum_cached_qt(KIDSUM_QT_WEB KIDSUM_QT_WEB "${kidsum_qt6_version}" wasm scripts/web.sh)
set(KIDSUM_QT_STAMP "${KIDSUM_QT_WEB}/${kidsum_qt_stamp_name}")
if(NOT EXISTS "${KIDSUM_QT_WEB}/lib/cmake/Qt6/qt.toolchain.cmake")
    message(FATAL_ERROR "No Qt for WebAssembly in ${KIDSUM_QT_WEB}: run scripts/web.sh, "
        "which builds it, or point KIDSUM_QT_WEB at one")
endif()

# Qt's CMake files find emscripten through an emsdk; the one in the Qt's
# folder points at Debian's (scripts/web/qt-cache.sh).
set(ENV{EMSDK} "${KIDSUM_QT_WEB}/emsdk")
# Debian's Qt leaves the plug-ins' targets out of find_package by default; a
# static program links the ones it needs (the browser's platform, JPEG) only
# through them.
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
include("${KIDSUM_QT_WEB}/lib/cmake/Qt6/qt.toolchain.cmake")
