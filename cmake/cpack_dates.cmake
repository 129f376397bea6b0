# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the staged files, before it packs
# them: every file and folder takes the build's one time, so the archives'
# members carry it instead of when this build happened to write them; the
# packing that follows sees it as SOURCE_DATE_EPOCH.
if(CPACK_KIDSUM_TIME_FROM_CLOCK)
    message(FATAL_ERROR "No SOURCE_DATE_EPOCH and no commit to take the time from: a package "
        "made now would carry this build's time. Build from a git clone, or set SOURCE_DATE_EPOCH.")
endif()
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_KIDSUM_SOURCE_DATE_EPOCH}")
execute_process(COMMAND find "${CPACK_TEMPORARY_DIRECTORY}" -exec touch -h -d "@${CPACK_KIDSUM_SOURCE_DATE_EPOCH}" {} +
    COMMAND_ERROR_IS_FATAL ANY)
