# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The facts of the cached Qts that the toolchain files need, written once in
# scripts/windows/qt-cache.sh: kidsum_qt5_version, kidsum_qt6_version and
# kidsum_qt_stamp_name.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../scripts/windows/qt-cache.sh" kidsum_qt_cache
    REGEX "^qt(5|6|)_(version|stamp_name)=")
foreach(line IN LISTS kidsum_qt_cache)
    string(REGEX MATCH "^([a-z0-9_]+)=(.*)$" _ "${line}")
    set(kidsum_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

# kidsum_cached_qt(OUT ENV_NAME VERSION SUFFIX SCRIPT): the cached Qt of one
# line, for its toolchain file (windows.cmake, web.cmake). It is the folder
# that the environment's ENV_NAME names (the line's SCRIPT sets it to the Qt
# built from the Debian revision served now), else the one complete Qt of
# that line in the cache folder: qt-VERSION+<Debian revision>-SUFFIX, holding
# the stamp kidsum_qt_stamp_name. OUT becomes the cache folder when there is
# none, for the caller's message.
function(kidsum_cached_qt out env_name version suffix script)
    if(DEFINED ENV{${env_name}})
        set(${out} "$ENV{${env_name}}" PARENT_SCOPE)
        return()
    endif()
    if(DEFINED ENV{XDG_CACHE_HOME})
        set(cache "$ENV{XDG_CACHE_HOME}/kidsum")
    else()
        set(cache "$ENV{HOME}/.cache/kidsum")
    endif()
    file(GLOB stamps LIST_DIRECTORIES false "${cache}/qt-${version}+*-${suffix}/${kidsum_qt_stamp_name}")
    list(LENGTH stamps count)
    if(count GREATER 1)
        message(FATAL_ERROR "Several Qts qt-${version}+*-${suffix} in ${cache}: run ${script}, "
            "which keeps the current one, or set ${env_name}")
    elseif(count EQUAL 1)
        get_filename_component(folder "${stamps}" DIRECTORY)
        set(${out} "${folder}" PARENT_SCOPE)
    else()
        set(${out} "${cache}" PARENT_SCOPE)
    endif()
endfunction()
