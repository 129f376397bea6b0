# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Reproducible builds (reproducible-builds.org): the same commit gives the
# same bytes, whoever builds it, in whatever folder, at whatever time.
#
# KIDSUM_SOURCE_DATE_EPOCH is the one time every stamp takes: the
# environment's SOURCE_DATE_EPOCH, else the time of the commit being built.
# The tools the build runs get it in their environment (the font cutter,
# the Windows linker, CPack in cpack_dates.cmake); the compiler maps the source and
# build folders away; the compiled-in resources carry no time at all
# (their format 1, KIDSUM_RCC_OPTIONS).
find_package(Git QUIET)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(KIDSUM_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    if(GIT_FOUND)
        # (safe.directory: in the Windows root, as root, the tree may be
        # another user's, which git otherwise refuses to read.)
        execute_process(COMMAND "${GIT_EXECUTABLE}" -c safe.directory=* log -1 --format=%ct
            WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
            OUTPUT_VARIABLE KIDSUM_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
            ERROR_QUIET)
    endif()
endif()
# The commit, for the packages' build record. A new commit configures the
# build again, so that its time and name reach the next package.
if(GIT_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -c safe.directory=* rev-parse HEAD
        WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
        OUTPUT_VARIABLE KIDSUM_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -c safe.directory=* rev-parse --absolute-git-dir
        WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
        OUTPUT_VARIABLE kidsum_git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -c safe.directory=* symbolic-ref -q HEAD
        WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
        OUTPUT_VARIABLE kidsum_git_branch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    foreach(file HEAD packed-refs ${kidsum_git_branch})
        if(kidsum_git_dir AND EXISTS "${kidsum_git_dir}/${file}")
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${kidsum_git_dir}/${file}")
        endif()
    endforeach()
endif()
# The source tarball has no git: git archive wrote the commit and its time
# into .commit instead (scripts/source-tarball.sh).
file(STRINGS "${CMAKE_CURRENT_SOURCE_DIR}/.commit" kidsum_archived_commit LIMIT_COUNT 1
    REGEX "^[0-9a-f]+ [0-9]+$")
if(kidsum_archived_commit)
    string(REPLACE " " ";" kidsum_archived_commit "${kidsum_archived_commit}")
    if(NOT KIDSUM_COMMIT)
        list(GET kidsum_archived_commit 0 KIDSUM_COMMIT)
    endif()
    if(NOT KIDSUM_SOURCE_DATE_EPOCH)
        list(GET kidsum_archived_commit 1 KIDSUM_SOURCE_DATE_EPOCH)
    endif()
endif()
# Without either, a build for use still works, but CPack refuses to make a
# package of it (cpack_dates.cmake): that package would carry this build's
# time and could never be made again.
set(CPACK_KIDSUM_TIME_FROM_CLOCK OFF)
if(NOT KIDSUM_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(WARNING "No SOURCE_DATE_EPOCH and no commit: the files carry the build's time, "
        "and cpack makes no package")
    string(TIMESTAMP KIDSUM_SOURCE_DATE_EPOCH "%s" UTC)
    set(CPACK_KIDSUM_TIME_FROM_CLOCK ON)
endif()
set(ENV{SOURCE_DATE_EPOCH} "${KIDSUM_SOURCE_DATE_EPOCH}")

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options("-ffile-prefix-map=${CMAKE_CURRENT_SOURCE_DIR}=."
                        "-ffile-prefix-map=${CMAKE_CURRENT_BINARY_DIR}=build")
endif()
set(KIDSUM_RCC_OPTIONS --format-version 1)
# The MinGW-w64 linker writes the time into every PE header, the time of
# SOURCE_DATE_EPOCH when it is set: the link runs with it.
if(MINGW)
    set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${KIDSUM_SOURCE_DATE_EPOCH}")
endif()

# CPack: every staged file takes the time before it is packed.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/cpack_dates.cmake")
set(CPACK_KIDSUM_SOURCE_DATE_EPOCH "${KIDSUM_SOURCE_DATE_EPOCH}")

# kidsum_build_record(RECORD PACKAGE_FILE... PACKAGES LIST... [QT_STAMP FILE])
# The build record of a package (tools/buildinfo.py), written at every build
# (it costs one dpkg-query) so that it always holds the packages installed
# now: RECORD, in the build folder beside the package files it names. LIST
# names the arrays of scripts/deps.sh that the build installs.
function(kidsum_build_record record)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "QT_STAMP" "PACKAGES")
    set(lists "")
    foreach(list IN LISTS arg_PACKAGES)
        string(APPEND lists " \${${list}[*]}")
    endforeach()
    execute_process(COMMAND bash -c "source scripts/deps.sh && echo ${lists}"
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE packages
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(packages UNIX_COMMAND "${packages}")
    set(commit "")
    if(KIDSUM_COMMIT)
        set(commit --commit "${KIDSUM_COMMIT}")
    endif()
    set(stamp "")
    if(arg_QT_STAMP)
        set(stamp --qt-stamp "${arg_QT_STAMP}")
    endif()
    find_program(KIDSUM_PYTHON python3 REQUIRED)
    add_custom_target(kidsum_build_record ALL
        COMMAND "${KIDSUM_PYTHON}" "${PROJECT_SOURCE_DIR}/tools/buildinfo.py"
            "${record}" ${arg_UNPARSED_ARGUMENTS} --version "${PROJECT_VERSION}"
            --epoch "${KIDSUM_SOURCE_DATE_EPOCH}" ${commit} ${stamp} --packages ${packages}
        BYPRODUCTS "${record}" VERBATIM)
endfunction()
