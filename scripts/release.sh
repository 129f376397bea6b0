#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# A release, from one commit, in build/release/<version>/: the source
# tarball, the Debian package, each Windows line's zip and installer, the
# web page's zip, each package's build record, and SHA256SUMS of them all.
# Each package is built in a fresh clone of the commit, with the cached Qts
# (built first where missing, as scripts/windows.sh and scripts/web.sh do);
# at the end a table gives each file's size and SHA-256, and each step's time.
#
#   bash scripts/release.sh [COMMIT]     (COMMIT: HEAD)
#
# Needs root, through sudo when not root, as the Windows and web builds do.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
[[ $(id -u) -eq 0 ]] || exec sudo bash "$0" "$@"
commit=$(git rev-parse --verify "${1:-HEAD}^{commit}")
began=$SECONDS
tarball=$(bash scripts/source-tarball.sh "$top/build/release/work" "$commit")
version=$(basename "$tarball" .tar.xz)
version=${version#kidsum-}
out=$top/build/release/$version
rm -rf "$out"
mkdir -p "$out"
mv "$tarball" "$out/"
tarball=$out/$(basename "$tarball")
times=("the source tarball: $(( SECONDS - began )) s")

# Each build in a fresh clone of the commit, inside the tree, where the build
# root sees it too.
work=$top/build/release/work
clone() {
    rm -rf "${work:?}/$1"
    git clone -q "$top" "$work/$1"
    git -C "$work/$1" checkout -q "$commit"
    echo "$work/$1"
}
timed() {
    local name=$1 began=$SECONDS
    shift
    echo "== $name"
    "$@"
    times+=("$name: $(( SECONDS - began )) s")
}
# Copies the files $2... of the clone $1 into the release, each as it is named.
take() {
    local tree=$1 file
    shift
    for file in "$@"; do
        [[ -f $tree/$file ]] || { echo "the build made no $file" >&2; exit 1; }
        cp "$tree/$file" "$out/"
    done
}

tree=$(clone deb)
timed "the Debian package" bash "$tree/scripts/deb.sh" "$tree/build/deb"
arch=$(dpkg --print-architecture)
take "$tree" "build/deb/kidsum_$version-1_$arch.deb" "build/deb/kidsum-$version-1-$arch.buildinfo"

tree=$(clone windows)
timed "the Windows lines" bash "$tree/scripts/windows.sh" win64 win32
for line in win64 win32; do
    take "$tree" "build/$line/kidsum-$version-$line.zip" "build/$line/kidsum-$version-$line-setup.exe" \
        "build/$line/kidsum-$version-$line.buildinfo"
done

tree=$(clone web)
timed "the web page" bash "$tree/scripts/web.sh"
take "$tree" "build/web/kidsum-$version-web.zip" "build/web/kidsum-$version-web.buildinfo"
# The page's zip carries the source its own build made of the commit: the
# same bytes as the tarball published beside it.
unzip -p "$out/kidsum-$version-web.zip" "kidsum-$version-web/$(basename "$tarball")" | cmp - "$tarball" ||
    { echo "the web zip's source differs from $(basename "$tarball")" >&2; exit 1; }

rm -rf "$work"
(cd "$out" && sha256sum -- * >SHA256SUMS)

echo
echo "Release $version of $commit in $out:"
printf '| %-36s | %10s | %-64s |\n' file bytes SHA-256
printf '|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..38})" "$(printf -- '-%.0s' {1..11})-" "$(printf -- '-%.0s' {1..66})"
(cd "$out" && for file in *; do
    [[ $file == SHA256SUMS ]] && continue
    printf '| %-36s | %10s | %-64s |\n' "$file" "$(stat -c %s "$file")" "$(sha256sum "$file" | cut -d' ' -f1)"
done)
printf '%s\n' "${times[@]}"
echo "in all: $(( SECONDS - began )) s"
