#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# test_deb.sh SOURCE_DIR WORK_DIR VERSION
# Builds the Debian package of the working tree with dpkg-buildpackage and
# debian/rules, binaries only and without the package build's own tests,
# checks its files, its Depends, its hardening and its build record, lets
# lintian judge it, installs it with dpkg, starts /usr/bin/kidsum on a
# virtual display and removes the package again, also when a check fails.
# Needs root and the Build-Depends; skipped (77) without them, and when a
# kidsum package is already installed (it is not ours to remove).
set -uo pipefail
# The script runs itself again on a virtual display, marked by this first argument.
on_display=0
[[ ${1:-} == --on-display ]] && { on_display=1; shift; }
source_dir=$1 work=$2 version=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=window_check.sh
source "$here/window_check.sh"

if [[ $(id -u) -ne 0 ]]; then
    echo "SKIP: installing a package needs root"
    exit 77
fi
missing=$(missing_tools dpkg-buildpackage dpkg-checkbuilddeps dpkg-deb Xvfb xdotool)
if [[ -n $missing ]]; then
    echo "SKIP: not installed: $missing"
    exit 77
fi
if ! unmet=$(cd "$source_dir" && dpkg-checkbuilddeps 2>&1); then
    echo "SKIP: $unmet"
    exit 77
fi
if [[ $(dpkg-query -W -f='${Status}' kidsum 2>/dev/null) == *"ok installed" ]]; then
    echo "SKIP: a kidsum package is already installed on this machine"
    exit 77
fi
((on_display)) || exec python3 "$here/../virtual_display.py" --screen 1024x768x24 \
    -- bash "$0" --on-display "$@"

rm -rf "$work"
mkdir -p "$work"
installed=0
cleanup() {
    stop_program_hard
    if [[ $installed -eq 1 ]]; then
        dpkg -r kidsum >"$work/remove.log" 2>&1 || { echo "FAIL: dpkg -r kidsum"; cat "$work/remove.log"; }
    fi
}
trap cleanup EXIT

# The working tree's files as git archive would give them, uncommitted
# changes included; .commit names the commit, as in the source tarball. An
# unpacked source tarball has no git: its files as they are, without the
# builds in it, and its own .commit.
tree=$work/kidsum-$version
mkdir -p "$tree"
if git -c safe.directory='*' -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source_dir" && git -c safe.directory='*' ls-files -z --cached --others --exclude-standard |
        tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$tree"
    git -c safe.directory='*' -C "$source_dir" log -1 --format='%H %ct' >"$tree/.commit"
else
    tar -C "$source_dir" --exclude='./build*' --exclude=__pycache__ -cf - . | tar -xf - -C "$tree"
fi
commit=$(cut -d' ' -f1 "$tree/.commit")
if ! (cd "$tree" && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -b -us -uc) \
        >"$work/build.log" 2>&1; then
    echo "FAIL: dpkg-buildpackage -b"
    tail -n 60 "$work/build.log"
    exit 1
fi
echo "dpkg-buildpackage -b: ${SECONDS}s"
deb=$(find "$work" -maxdepth 1 -name "kidsum_${version}-*_*.deb" | sed -n 1p)
[[ -n $deb ]] || { echo "FAIL: no kidsum_${version}-*_*.deb in $work"; exit 1; }
name=$(basename "$deb" .deb)
debian_version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Dependencies: the Qt libraries found by dpkg-shlibdeps (Debian 13 names
# them with t64, for its 64-bit time) and the three that no library link
# reveals. Each entry is a pattern for a whole name.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in 'libqt6widgets6(t64)?' 'libqt6gui6(t64)?' 'libqt6core6(t64)?' \
              'fonts-noto-cjk \| fonts-wqy-microhei' xdg-utils qt6-translations-l10n; do
    pattern=", $needed[ ,]"
    [[ ", $depends," =~ $pattern ]] || fail "Depends lacks $needed"
done
[[ $(dpkg-deb -f "$deb" Section) == education ]] || fail "Section is not education"

# Every file of the package: the install rules' layout, Debian's changelog
# and copyright, the build record, lintian's overrides; Qt's catalogue comes from
# qt6-translations-l10n, never as a second copy.
record=kidsum-$debian_version-$arch.buildinfo
expected=(usr/bin/kidsum usr/lib/kidsum/kidsum usr/lib/kidsum/help.htm
          usr/lib/kidsum/fonts/LICENSE-OFL-1.1.txt usr/lib/kidsum/fonts/kidsum-sans.otf
          usr/lib/kidsum/fonts/kidsum-serif.otf
          usr/lib/kidsum/img/err.jpg usr/lib/kidsum/img/ok.jpg usr/lib/kidsum/img/white.jpg
          usr/share/applications/kidsum.desktop usr/share/metainfo/example.lele.kidsum.metainfo.xml
          usr/share/man/man1/kidsum.1.gz usr/share/doc/kidsum/copyright
          usr/share/doc/kidsum/changelog.gz usr/share/doc/kidsum/changelog.Debian.gz
          "usr/share/doc/kidsum/$record" usr/share/lintian/overrides/kidsum)
for size in 16 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x$size/apps/kidsum.png")
done
for set in 1 2 3; do
    for picture in $(seq 0 66); do
        expected+=("usr/lib/kidsum/img/$set/$picture.jpg")
    done
done
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./||; /[^/]$/p' | sort >"$work/files"
printf '%s\n' "${expected[@]}" | sort >"$work/files.expected"
if ! diff "$work/files.expected" "$work/files" >"$work/files.diff"; then
    fail "the package's files are not the expected ones (< missing, > extra):"
    grep '^[<>]' "$work/files.diff"
fi
dpkg-deb -x "$deb" "$work/unpacked"
cmp -s "$work/unpacked/usr/share/doc/kidsum/copyright" "$tree/debian/copyright" ||
    fail "the package's copyright is not debian/copyright"
[[ $debian_version == "$version"-* ]] ||
    fail "the package's version $debian_version is not of $version: debian/changelog lacks its entry"

# The build record, beside the package (in the build folder, where
# scripts/deb.sh takes it from) and in its documentation folder: the commit,
# the time dpkg-buildpackage gives the build (the changelog's), the file it
# is for and the exact versions of what built it.
beside=$(find "$tree" -maxdepth 2 -path "$tree/obj-*/$record" | sed -n 1p)
cmp -s "$work/unpacked/usr/share/doc/kidsum/$record" "$beside" ||
    fail "the record in the package is not the one beside it"
epoch=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$tree/debian/changelog" -STimestamp)}
for line in "Commit: $commit" "Source-Date-Epoch: $epoch" "Binary: $name.deb"; do
    grep -qxF "$line" "$beside" || fail "the record lacks '$line'"
done
for package in cmake qt6-base-dev debhelper; do
    line=" $package (= $(dpkg-query -W -f='${Version}' "$package")),"
    grep -qxF -e "$line" -e "${line%,}" "$beside" || fail "the record lacks '$line'"
done

# Hardened as Debian's own packages: hardening-check on the binary the
# package ships. Two of its findings need code they apply to: a libc call
# whose buffer size the compiler knows (fortify) and a frame large enough to
# probe (stack clash); where the program has none, hardening-check cannot
# tell, and the build itself is asked: every compile in the build's log
# carried -D_FORTIFY_SOURCE, and every unit of the binary (its debug data in
# the dbgsym package) was compiled with -fstack-clash-protection.
if command -v hardening-check >/dev/null 2>&1; then
    hardening-check "$work/unpacked/usr/lib/kidsum/kidsum" >"$work/hardening.log" 2>&1
    cat "$work/hardening.log"
    for protection in "Position Independent Executable" "Stack protected" "Read-only relocations" \
                      "Immediate binding" "Control flow integrity"; do
        grep -q "^ $protection: yes" "$work/hardening.log" || fail "hardening-check: $protection is missing"
    done
    if ! grep -q "^ Fortify Source functions: yes" "$work/hardening.log"; then
        grep -q "^ Fortify Source functions: no, only unprotected functions found" "$work/hardening.log" \
            || fail "hardening-check: Fortify Source functions are missing"
        compiles=$(grep -E ' -o [^ ]+\.o -c [^ ]+\.cpp' "$work/build.log")
        without=$(grep -vc -- '-D_FORTIFY_SOURCE=' <<<"$compiles")
        [[ -n $compiles && $without -eq 0 ]] || fail "$without compile(s) without -D_FORTIFY_SOURCE"
    fi
    if ! grep -q "^ Stack clash protection: yes" "$work/hardening.log"; then
        dbgsym=$work/kidsum-dbgsym_${debian_version}_$arch.deb
        dpkg-deb -x "$dbgsym" "$work/debug"
        producers=$(find "$work/debug" -name '*.debug' -exec readelf --debug-dump=info {} + 2>/dev/null |
            grep 'DW_AT_producer.*GNU C')
        without=$(grep -vc -- '-fstack-clash-protection' <<<"$producers")
        [[ -n $producers && $without -eq 0 ]] || fail "$without unit(s) of kidsum without -fstack-clash-protection"
    fi
else
    fail "hardening-check is not installed (package devscripts)"
fi

# lintian on the binaries, as scripts/deb.sh runs it on the source and
# binaries; as root it says so, its tags are what counts.
if command -v lintian >/dev/null 2>&1; then
    lintian --fail-on error,warning "$work/$name.changes" >"$work/lintian.log" 2>&1 ||
        fail "lintian reports errors or warnings"
    grep -E '^[EW]: ' "$work/lintian.log"
    echo "lintian done: ${SECONDS}s"
else
    fail "lintian is not installed"
fi

if ! dpkg -i "$deb" >"$work/install.log" 2>&1; then
    installed=1
    echo "FAIL: dpkg -i"
    cat "$work/install.log"
    exit 1
fi
installed=1
[[ $(readlink /usr/bin/kidsum) == ../lib/kidsum/kidsum ]] || fail "/usr/bin/kidsum is not the link"

cd "$work" || exit 1
check_installed_program /usr/bin/kidsum "$version" || failures=$((failures + 1))

if [[ $failures -ne 0 ]]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "package $(basename "$deb") installs and runs (${SECONDS}s); removed on exit"
