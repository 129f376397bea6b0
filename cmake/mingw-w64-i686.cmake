# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiling for 32-bit Windows with Debian's MinGW-w64 (GCC, posix
# threads, so std::thread and std::mutex work), the compiler Qt 5 for
# Windows is built with. Included by windows.cmake for the win32 line.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(KIDSUM_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${KIDSUM_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KIDSUM_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KIDSUM_MINGW_TRIPLE}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${KIDSUM_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
