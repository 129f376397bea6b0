#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The source of a commit as kidsum-<version>.tar.xz, the same bytes from the
# same commit: git archive gives every file the commit's time, owner 0 and
# the tree's sorted order, and writes the commit and its time into .commit
# for a build without git; xz packs it on one thread.
#
#   bash scripts/source-tarball.sh [OUTDIR [COMMIT]]
#       writes OUTDIR/kidsum-<version>.tar.xz (OUTDIR: build/release/<version>,
#       COMMIT: HEAD) and prints its path
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# (safe.directory: in the build root, as root, the tree may be another
# user's, which git otherwise refuses to read.)
git() { command git -c safe.directory='*' "$@"; }
commit=$(git -C "$top" rev-parse --verify "${2:-HEAD}^{commit}")
# The version as the commit's project() states it.
version=$(git -C "$top" show "$commit:CMakeLists.txt" |
    sed -n 's/^project(kidsum VERSION \([0-9.]*\).*/\1/p')
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "no version in $commit's CMakeLists.txt" >&2; exit 1; }
out=${1:-$top/build/release/$version}
mkdir -p "$out"
tarball=$out/kidsum-$version.tar.xz
git -C "$top" archive --format=tar --prefix="kidsum-$version/" "$commit" | xz -T1 -9 >"$tarball.part"
mv "$tarball.part" "$tarball"
echo "$tarball"
