#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# What differs by platform lies in platform/, one file a platform that the
# build picks: the program's other folders hold no branch on the platform and
# no browser interface. $1 is the source tree.
set -euo pipefail
cd "$1"
folders=(app controls core quiz feedback menus platform)
for folder in "${folders[@]}"; do
    [[ -d $folder ]] || { echo "no folder $folder in $1" >&2; exit 2; }
done
# Anywhere, even in platform/: each platform's file is the branch.
branches=$(grep -rnE '^\s*#\s*(if|elif).*(Q_OS_|__EMSCRIPTEN__|_WIN32)' "${folders[@]}" || true)
# Outside platform/: no mention of a platform's macros or of emscripten.
elsewhere=$(grep -rnE 'Q_OS_(WASM|WIN|LINUX|UNIX)|__EMSCRIPTEN__|emscripten/|EM_ASM' \
    "${folders[@]::${#folders[@]}-1}" || true)
if [[ -n $branches$elsewhere ]]; then
    echo "platform branches outside the platform's own files:"
    printf '%s\n' "$branches" "$elsewhere" | sed '/^$/d'
    exit 1
fi
echo "no platform branch outside platform/"
