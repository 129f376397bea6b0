#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the README's two commands as a newcomer would on a new machine: each in
# its own fresh minimal root of the given Debian release, on a clone of the
# current commit, with its time and result. The base root is made once with
# debootstrap and kept in the cache folder; each command gets a copy of it.
#
#   bash scripts/fresh-debian.sh 12|13 [--from-tarball] [run] [test] [reproducible] [deb]
#       (as root; run and test when none is named; --from-tarball: run and
#       test in the unpacked source tarball of the commit instead of a clone,
#       a tree without git, as whoever downloads the source has it; reproducible builds the
#       .deb twice there and compares; deb builds the source package of the
#       commit there as a build daemon would: the root gets build-essential,
#       then the .dsc's Build-Depends through apt-get build-dep and nothing
#       else, and an ordinary user runs dpkg-buildpackage; lintian, installed
#       after the build, judges the result)
#
# Exits non-zero when a command failed. Keeps each root's log in
# build/fresh-debian/, and deb's packages in build/fresh-debian/debian-N-deb/,
# and removes the root itself.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$top/scripts/debian-root.sh"

release=${1:-}
debian_suite "$release" >/dev/null || { echo "usage: bash scripts/fresh-debian.sh 12|13 [--from-tarball] [run] [test] [reproducible] [deb]" >&2; exit 2; }
shift
from=clone
[[ ${1:-} == --from-tarball ]] && { from=tarball; shift; }
commands=("$@")
[[ ${#commands[@]} -eq 0 ]] && commands=(run test)
[[ $(id -u) -eq 0 ]] || { echo "fresh-debian.sh needs root (debootstrap, mount, chroot)" >&2; exit 2; }

base=$(debian_base_root "$release")
commit=$(git -C "$top" rev-parse HEAD)
logs=$top/build/fresh-debian
mkdir -p "$logs"
failed=0
summary=()
# A root left by an interrupted run would stay in the cache.
root=
trap '[[ -z $root ]] || remove_root "$root"' EXIT
# Run in the root by "deb", in /root/src, which holds the source tarball:
# the source package, its Build-Depends, the build as the user "builder",
# then lintian on source and binaries.
build_deb_as_a_daemon='
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
cd /root/src
apt-get update -q
apt-get install -y -q --no-install-recommends build-essential
tarball=$(ls kidsum-*.tar.xz)
version=${tarball#kidsum-}
version=${version%.tar.xz}
mv "$tarball" "kidsum_$version.orig.tar.xz"
tar -xf "kidsum_$version.orig.tar.xz"
dpkg-source -b "kidsum-$version"
rm -rf "kidsum-$version"
dsc=$(ls kidsum_*.dsc)
apt-get build-dep -y -q --no-install-recommends "./$dsc"
useradd --create-home builder
mkdir /home/builder/build
cp "$dsc" kidsum_*.orig.tar.xz kidsum_*.debian.tar.xz /home/builder/build/
chown -R builder: /home/builder/build
echo "== dpkg-buildpackage as builder"
began=$SECONDS
runuser -u builder -- sh -c "cd /home/builder/build && dpkg-source -x $dsc && cd kidsum-$version && dpkg-buildpackage -us -uc -Jauto"
echo "== dpkg-buildpackage: $(( SECONDS - began )) s"
echo "== lintian"
apt-get install -y -q --no-install-recommends lintian
cd /home/builder/build
runuser -u builder -- sh -c "lintian --pedantic --display-info --fail-on error,warning kidsum_*.changes >lintian.log 2>&1"
'
for command in "${commands[@]}"; do
    [[ $command == run || $command == test || $command == reproducible || $command == deb ]] ||
        { echo "no such command: $command" >&2; exit 2; }
    root=$(mktemp -d "$kidsum_cache/fresh-$release-$command.XXXXXX")
    cp -a "$base/." "$root/"
    log=$logs/debian-$release-$command.log
    if [[ $command == deb ]]; then
        mkdir -p "$root/root/src"
        bash "$top/scripts/source-tarball.sh" "$root/root/src" "$commit" >/dev/null
        echo "== Debian $release: the source package of ${commit:0:7} built as a build daemon would (log: $log)"
        run=(bash -c "$build_deb_as_a_daemon")
    elif [[ $from == tarball ]]; then
        mkdir -p "$root/root/kidsum"
        tarball=$(bash "$top/scripts/source-tarball.sh" "$root/root" "$commit")
        tar -xf "$tarball" -C "$root/root/kidsum" --strip-components=1
        log=$logs/debian-$release-$command-from-tarball.log
        echo "== Debian $release: bash scripts/$command.sh in $(basename "$tarball") of ${commit:0:7}, no git (log: $log)"
        run=(bash -c 'cd /root/kidsum && bash scripts/"$1".sh' fresh "$command")
    else
        git clone -q "$top" "$root/root/kidsum"
        git -C "$root/root/kidsum" checkout -q "$commit"
        echo "== Debian $release: bash scripts/$command.sh at ${commit:0:7} (log: $log)"
        run=(bash -c 'cd /root/kidsum && bash scripts/"$1".sh' fresh "$command")
    fi
    start=$SECONDS
    status=0
    in_root "$root" -- "${run[@]}" >"$log" 2>&1 || status=$?
    took=$(( SECONDS - start ))
    result="rc $status"
    if [[ $command == deb ]]; then
        packages=$logs/debian-$release-deb
        rm -rf "$packages"
        mkdir -p "$packages"
        find "$root/home/builder/build" -maxdepth 1 -type f -exec cp -t "$packages" {} +
        result+=", dpkg-buildpackage $(sed -n 's/^== dpkg-buildpackage: //p' "$log")"
        for deb in "$packages"/kidsum_*.deb; do
            [[ -f $deb ]] && result+=", $(basename "$deb") $(sha256sum "$deb" | cut -d' ' -f1)"
        done
        if [[ -f $packages/lintian.log ]]; then
            result+=", lintian: $(grep -cE '^[EW]: ' "$packages/lintian.log" || true) errors and warnings"
        fi
    elif [[ $command == test ]]; then
        result+=", $(grep -E 'tests passed' "$log" | tail -n 1 || true)"
    elif [[ $command == reproducible ]]; then
        result+=", $(grep -E '^(same|DIFFER):' "$log" | tr '\n' ' ' || true)"
    else
        shot=$(sed -n 's/^Screenshot: //p' "$log")
        [[ -n $shot && -f $root$shot ]] && cp "$root$shot" "$logs/debian-$release-run.png" &&
            result+=", screenshot build/fresh-debian/debian-$release-run.png"
    fi
    [[ $status -eq 0 ]] || failed=1
    what="bash scripts/$command.sh"
    [[ $from == tarball && $command != deb ]] && what+=" in the source tarball"
    [[ $command == deb ]] && what="the Debian package"
    summary+=("Debian $release, $what: $(( took / 60 )) min $(( took % 60 )) s, $result")
    echo "${summary[-1]}"
    remove_root "$root" || failed=1
    root=
done
printf '%s\n' "== summary" "${summary[@]}"
exit $failed
