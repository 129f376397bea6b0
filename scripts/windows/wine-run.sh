#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows program of one line under Wine with the DLLs it needs on
# its search path: the line's cached Qt and its MinGW runtime. CMake's
# cross-compiling emulator of the Windows presets, so ctest runs the test
# programs through it. Returns the program's exit status.
#
#   wine-run.sh win64|win32 PROGRAM.exe [ARGUMENT ...]
#
# WINEPREFIX: the caller's (scripts/windows.sh test makes a fresh one per
# run); when unset, build/<line>/wine-prefix, made on first use.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
windows_line=$1
shift
# QtTest writes to the debugger's log, not to a pipe, when it finds no
# console; CTest reads the output.
export QT_FORCE_STDERR_LOGGING=1
source "$top/scripts/windows/wine-env.sh"
exec "$kidsum_wine" "$@"
