# Toolchain of the win32 preset (see windows.cmake).
set(KIDSUM_WINDOWS_LINE win32)
include("${CMAKE_CURRENT_LIST_DIR}/windows.cmake")
