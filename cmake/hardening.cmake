# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Hardening as Debian builds its own packages: the flags of dpkg-buildflags
# with hardening=+all (stack protector strong, _FORTIFY_SOURCE, full RELRO
# with immediate binding; PIE is the compiler's default there), plus the
# stack-clash and control-flow protection that Debian 13's dpkg adds to
# +all and Debian 12's does not yet. The build type keeps its own
# optimisation and debug flags. Without dpkg-buildflags (another system, a
# cross build) nothing is added.
#
# _FORTIFY_SOURCE needs optimisation and does not go with the address
# sanitizer, which checks the same calls itself; it is left out of such
# builds.
option(KIDSUM_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)
# A build like the one the package ships: optimised, with no sanitizer
# runtime linked in (its own objects are built without our flags). Only
# there does the package test ask for every flag in every unit.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    set(KIDSUM_BUILT_AS_SHIPPED OFF)
else()
    set(KIDSUM_BUILT_AS_SHIPPED ON)
endif()
find_program(KIDSUM_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT KIDSUM_HARDENING OR CMAKE_CROSSCOMPILING OR NOT KIDSUM_DPKG_BUILDFLAGS)
    return()
endif()

function(kidsum_buildflags out name)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            "${KIDSUM_DPKG_BUILDFLAGS}" --get ${name}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # Optimisation, debug data and path mapping are the build's own.
    list(FILTER flags EXCLUDE REGEX "^-O|^-g|^-ffile-prefix-map=")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()
kidsum_buildflags(kidsum_hardening_compile CXXFLAGS)
kidsum_buildflags(kidsum_hardening_preprocess CPPFLAGS)
kidsum_buildflags(kidsum_hardening_link LDFLAGS)

include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection)
    if(NOT flag IN_LIST kidsum_hardening_compile)
        string(MAKE_C_IDENTIFIER "KIDSUM_HAS${flag}" known)
        check_cxx_compiler_flag(${flag} ${known})
        if(${known})
            list(APPEND kidsum_hardening_compile ${flag})
        endif()
    endif()
endforeach()

set(kidsum_unoptimised "$<CONFIG:Debug>")
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
    set(kidsum_unoptimised 1)
endif()
foreach(flag IN LISTS kidsum_hardening_preprocess)
    if(flag MATCHES "^-D_FORTIFY_SOURCE")
        add_compile_options("$<$<NOT:${kidsum_unoptimised}>:${flag}>")
    else()
        add_compile_options(${flag})
    endif()
endforeach()
add_compile_options(${kidsum_hardening_compile})
add_link_options(${kidsum_hardening_link})
# Debian's glibc start files (crt1.o, crti.o) carry no control-flow note,
# so the linker would drop the IBT and SHSTK marks that every object we and
# GCC compile carries; the program is marked as built for them.
if("-fcf-protection" IN_LIST kidsum_hardening_compile)
    add_link_options(-Wl,-z,ibt -Wl,-z,shstk)
endif()
message(STATUS "Hardening (dpkg-buildflags): ${kidsum_hardening_preprocess} "
    "${kidsum_hardening_compile} ${kidsum_hardening_link}")
