#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the packages of the current commit twice, in two fresh clones at
# two different paths, with the second clone's files dated otherwise and
# built later, and compares them byte for byte. When they differ, diffoscope
# (installed then) shows where.
#
#   bash scripts/reproducible.sh          the Debian package: dpkg-buildpackage
#                                         -b in each clone, as scripts/deb.sh
#                                         builds it from the source tarball
#   bash scripts/reproducible.sh win64    a Windows line's zip and installer,
#   bash scripts/reproducible.sh win32    built in the Windows root (needs
#                                         that line's Qt cached)
#
# SOURCE_DATE_EPOCH is left to the build: dpkg-buildpackage takes the time of
# debian/changelog's newest entry, the Windows build the commit's.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
source scripts/deps.sh
what=${1:-deb}
case $what in
deb | win64 | win32) ;;
*) echo "usage: bash scripts/reproducible.sh [deb|win64|win32]" >&2; exit 2 ;;
esac

if [[ $what != deb ]]; then
    exec bash scripts/windows.sh reproducible "$what"
fi
ensure_packages "${deb_packages[@]}" git

work=$(mktemp -d /tmp/kidsum-reproducible.XXXXXX)
trap 'rm -rf "$work"' EXIT
commit=$(git rev-parse HEAD)
# dpkg-buildpackage writes the packages beside the clone.
build_once() {
    local clone=$1 dated=${2:-}
    git clone -q "$top" "$clone"
    git -C "$clone" checkout -q "$commit"
    [[ -z $dated ]] || find "$clone" -exec touch -h -d "$dated" {} +
    (cd "$clone" && dpkg-buildpackage -b -us -uc -Jauto) >"$clone.log" 2>&1 ||
        { tail -n 40 "$clone.log"; echo "dpkg-buildpackage failed in $clone" >&2; return 1; }
}
began=$SECONDS
build_once "$work/first"
# Another path of another length, files dated otherwise, a later build.
build_once "$work/second-build-elsewhere/clone" '2001-02-03 04:05:06'
echo "two builds of $commit: $(( SECONDS - began )) s"

status=0
for a in "$work"/*.deb; do
    compare_builds "$a" "$work/second-build-elsewhere/$(basename "$a")" || status=1
done
exit $status
