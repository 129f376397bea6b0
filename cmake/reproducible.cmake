# Reproducible builds (reproducible-builds.org): the same commit gives the
# same bytes, whoever builds it, in whatever folder, at whatever time.
#
# KIDSUM_SOURCE_DATE_EPOCH is the one time every stamp takes: the
# environment's SOURCE_DATE_EPOCH, else the time of the commit being built.
# The tools the build runs get it in their environment (the font cutter,
# the Windows linker, CPack in cpack_dates.cmake); the compiler maps the source and
# build folders away; the compiled-in resources carry no time at all
# (their format 1, KIDSUM_RCC_OPTIONS).
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(KIDSUM_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
            WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
            OUTPUT_VARIABLE KIDSUM_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
            ERROR_QUIET)
    endif()
endif()
if(NOT KIDSUM_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(WARNING "No SOURCE_DATE_EPOCH and no commit: the packages carry the build's time")
    string(TIMESTAMP KIDSUM_SOURCE_DATE_EPOCH "%s" UTC)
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
