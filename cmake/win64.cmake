# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Toolchain of the win64 preset (see windows.cmake).
set(KIDSUM_WINDOWS_LINE win64)
include("${CMAKE_CURRENT_LIST_DIR}/windows.cmake")
