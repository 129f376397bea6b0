# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The Wine set-up shared by the Windows scripts for the line in $windows_line
# (win64 or win32): which loader, which prefix (a 64-bit one that reports
# Windows 11 for win64, a 32-bit one that reports Windows 7 for win32), quiet
# logs, no Mono or Gecko download prompts, no desktop menu entries written
# into the user's home. Sourced; sets kidsum_wine.
source "$top/scripts/windows/qt-cache.sh"
use_windows_line "${windows_line:?the Windows line, win64 or win32}"

if [[ $windows_line == win64 ]]; then
    kidsum_wine=/usr/lib/wine/wine64 kidsum_windows_version=win11
else
    kidsum_wine=/usr/lib/wine/wine kidsum_windows_version=win7
fi
export WINELOADER=$kidsum_wine
export WINEARCH=$windows_line
export WINEPREFIX=${WINEPREFIX:-$top/build/$windows_line/wine-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}

# Wine keeps the Unix QT_* variables away from Windows programs, unless
# they come as WINEQT_*: so CTest's per-test settings (QT_QPA_PLATFORM=
# offscreen) reach the test programs.
while IFS= read -r kidsum_var; do
    export "WINE$kidsum_var=${!kidsum_var}"
done < <(compgen -e | grep '^QT_' || true)

# Windows looks for DLLs along PATH; Wine adds WINEPATH to it. The line's Qt
# is the one scripts/windows.sh names, else the one cached. Asking the
# compiler takes milliseconds, next to a second for Wine to start.
kidsum_qt=${KIDSUM_QT_WINDOWS:-$(qt_cached_folders "$windows_line" | sed -n 1p)}
kidsum_mingw_runtime=$(dirname "$("$qt_triple-g++-posix" -print-file-name=libstdc++-6.dll)")
kidsum_mingw_threads=$(dirname "$("$qt_triple-g++-posix" -print-file-name=libwinpthread-1.dll)")
export WINEPATH="Z:${kidsum_qt//\//\\}\\bin;Z:${kidsum_mingw_runtime//\//\\};Z:${kidsum_mingw_threads//\//\\}"

# A prefix is made once, under a lock, so parallel tests do not race.
if [[ ! -f $WINEPREFIX/system.reg ]]; then
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        if [[ ! -f $WINEPREFIX/system.reg ]]; then
            "$kidsum_wine" wineboot -i >/dev/null 2>&1
            "$kidsum_wine" winecfg -v "$kidsum_windows_version" >/dev/null 2>&1
            /usr/lib/wine/wineserver -w 2>/dev/null || true
        fi
    ) 9>"$WINEPREFIX.lock"
fi
