# Toolchain of the win64 preset (see windows.cmake).
set(KIDSUM_WINDOWS_LINE win64)
include("${CMAKE_CURRENT_LIST_DIR}/windows.cmake")
