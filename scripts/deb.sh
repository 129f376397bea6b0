#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package of the current commit, made as Debian makes its own:
# the source tarball (scripts/source-tarball.sh) becomes
# kidsum_<version>.orig.tar.xz, dpkg-buildpackage makes the source package
# (.dsc, .debian.tar.xz) and the binary packages from it, with their
# .buildinfo and .changes; the project's build record
# (kidsum-<version>-<revision>-<arch>.buildinfo, the one inside the package)
# goes beside them; lintian judges source and binaries and fails the run on
# any error or warning.
#
#   bash scripts/deb.sh [OUTDIR]      (OUTDIR: build/deb)
#
# The package is for this machine's Debian release: dpkg-shlibdeps names the
# release's own Qt libraries (Debian 13's carry t64), so 12 and 13 each build
# their own. Installs the Build-Depends and the tools with apt-get when they
# are missing. Uncommitted changes are not in the package.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$top/build/deb}
mkdir -p "$out"
out=$(cd "$out" && pwd)
cd "$top"
source scripts/deps.sh
ensure_packages "${deb_packages[@]}" "${deb_tools[@]}"
[[ -z $(git status --porcelain --untracked-files=no) ]] ||
    echo "note: the working tree has uncommitted changes; the package is of $(git rev-parse --short HEAD)"

# Outside the source tree, so that the build finds no git around it and
# takes the commit from the tarball, as anyone's build of it does.
work=$(mktemp -d /tmp/kidsum-deb.XXXXXX)
trap 'rm -rf "$work"' EXIT
tarball=$(bash scripts/source-tarball.sh "$work")
version=$(basename "$tarball" .tar.xz)
version=${version#kidsum-}
mv "$tarball" "$work/kidsum_$version.orig.tar.xz"
tar -xf "$work/kidsum_$version.orig.tar.xz" -C "$work"
cd "$work/kidsum-$version"
debian_version=$(dpkg-parsechangelog -SVersion)
if [[ $debian_version != "$version"-* ]]; then
    echo "debian/changelog's newest entry is $debian_version, not of version $version (CMakeLists.txt)" >&2
    exit 1
fi
arch=$(dpkg --print-architecture)
log=$out/kidsum_${debian_version}_$arch.build
began=$SECONDS
echo "dpkg-buildpackage: kidsum $debian_version on $(. /etc/os-release && echo "$PRETTY_NAME") (log: $log)"
if ! dpkg-buildpackage -us -uc -Jauto >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "dpkg-buildpackage failed" >&2
    exit 1
fi
echo "built in $(( SECONDS - began )) s"

cd "$work"
changes=kidsum_${debian_version}_$arch.changes
# Everything the .changes names (source and binaries, Debian's .buildinfo),
# the .changes itself, and the record from the build folder.
files=("$changes")
while read -r _ _ name; do
    files+=("$name")
done < <(sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$changes")
record=kidsum-$debian_version-$arch.buildinfo
cp "kidsum-$version/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)/$record" "$out/"
for file in "${files[@]}"; do
    cp "$file" "$out/"
done

# lintian as root says so on stderr; its tags are what counts. Every tag,
# informational and pedantic ones too, goes to the log; the summary counts
# them by tag.
status=0
lintian --pedantic --display-info --fail-on error,warning "$out/$changes" \
    >"$out/lintian.log" 2>/dev/null || status=$?
echo "lintian (kept in $out/lintian.log):"
# (A tag follows the package's name: "I: kidsum: TAG" or "I: kidsum source: TAG".)
awk '{ i = 2; while (i < NF && $i !~ /:$/) i++; count[$1 " " $(i + 1)]++ }
     END { for (tag in count) print "  " tag " x" count[tag] }' "$out/lintian.log" | sort
if [[ $status -ne 0 ]]; then
    echo "lintian found errors or warnings" >&2
    exit 1
fi
for file in "${files[@]}" "$record"; do
    printf '%s  %s\n' "$(sha256sum "$out/$file" | cut -d' ' -f1)" "$file"
done
