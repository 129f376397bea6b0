#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# test_deb.sh BUILD_DIR WORK_DIR VERSION shipped|debugging
# Builds the .deb with CPack, lets lintian judge it, installs it with dpkg,
# starts /usr/bin/kidsum on a virtual display and removes the package again,
# also when a check fails. Needs root and dpkg; skipped (77) without them, and
# when a kidsum package is already installed (it is not ours to remove).
set -uo pipefail
# The script runs itself again on a virtual display, marked by this first argument.
on_display=0
[[ ${1:-} == --on-display ]] && { on_display=1; shift; }
build=$1 work=$2 version=$3 kind=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=window_check.sh
source "$here/window_check.sh"

if [[ $(id -u) -ne 0 ]]; then
    echo "SKIP: installing a package needs root"
    exit 77
fi
missing=$(missing_tools dpkg dpkg-deb dpkg-shlibdeps cpack file Xvfb xdotool)
if [[ -n $missing ]]; then
    echo "SKIP: not installed: $missing"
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

if ! (cd "$build" && cpack -G DEB -B "$work") >"$work/cpack.log" 2>&1; then
    echo "FAIL: cpack -G DEB"
    cat "$work/cpack.log"
    exit 1
fi
echo "cpack: ${SECONDS}s"
deb=$(find "$work" -maxdepth 1 -name "kidsum_${version}_*.deb" | sed -n 1p)
[[ -n $deb ]] || { echo "FAIL: no kidsum_${version}_*.deb in $work"; exit 1; }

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
# Qt's catalogue comes from qt6-translations-l10n, never as a second copy.
contents=$(dpkg-deb -c "$deb")
if grep -q 'qtbase_zh_CN\.qm' <<<"$contents"; then
    fail "the package carries its own qtbase_zh_CN.qm"
fi

# The build record, beside the package and in its documentation folder: the
# commit, its time, and the exact versions of what built it.
record_name=$(basename "$deb" .deb).buildinfo
dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/doc/kidsum/$record_name" >"$work/record" ||
    fail "the package carries no usr/share/doc/kidsum/$record_name"
cmp -s "$work/record" "$build/$record_name" || fail "the record in the package is not the one beside it"
source_tree=$here/../..
commit=$(git -c safe.directory='*' -C "$source_tree" rev-parse HEAD)
epoch=${SOURCE_DATE_EPOCH:-$(git -c safe.directory='*' -C "$source_tree" log -1 --format=%ct)}
grep -qx "Commit: $commit" "$work/record" || fail "the record does not name the commit $commit"
grep -qx "Source-Date-Epoch: $epoch" "$work/record" || fail "the record's time is not the commit's, $epoch"
for package in cmake qt6-base-dev dpkg-dev; do
    line=" $package (= $(dpkg-query -W -f='${Version}' "$package")),"
    grep -qxF -e "$line" -e "${line%,}" "$work/record" || fail "the record lacks '$line'"
done

# Hardened as Debian's own packages: hardening-check on the binary the
# package ships. Two of its findings need code they apply to: a libc call
# whose buffer size the compiler knows (fortify) and a frame large enough to
# probe (stack clash); where the program has none, hardening-check cannot
# tell, and the build itself is asked: every compile of the program carried
# -D_FORTIFY_SOURCE, and every unit of the unstripped binary was compiled
# with -fstack-clash-protection (its DWARF producer line). A debugging build
# (unoptimised, or with a sanitizer's runtime objects linked in) is not what
# ships, and only hardening-check's own findings are asked of it.
if command -v hardening-check >/dev/null 2>&1; then
    dpkg-deb -x "$deb" "$work/unpacked"
    hardening-check "$work/unpacked/usr/lib/kidsum/kidsum" >"$work/hardening.log" 2>&1
    cat "$work/hardening.log"
    for protection in "Position Independent Executable" "Stack protected" "Read-only relocations" \
                      "Immediate binding" "Control flow integrity"; do
        grep -q "^ $protection: yes" "$work/hardening.log" || fail "hardening-check: $protection is missing"
    done
    if [[ $kind == debugging ]]; then
        echo "a debugging build: its compiles and units are not checked for fortify and stack clash"
    elif ! grep -q "^ Fortify Source functions: yes" "$work/hardening.log"; then
        grep -q "^ Fortify Source functions: no, only unprotected functions found" "$work/hardening.log" \
            || fail "hardening-check: Fortify Source functions are missing"
        commands=$(cd "$build" && ninja -t commands kidsum | grep -E ' -c [^ ]+\.cpp')
        without=$(grep -vc -- '-D_FORTIFY_SOURCE=' <<<"$commands")
        [[ -n $commands && $without -eq 0 ]] || fail "$without compile(s) of kidsum without -D_FORTIFY_SOURCE"
    fi
    if [[ $kind == shipped ]] && ! grep -q "^ Stack clash protection: yes" "$work/hardening.log"; then
        producers=$(readelf --debug-dump=info "$build/kidsum" 2>/dev/null | grep 'DW_AT_producer.*GNU C')
        without=$(grep -vc -- '-fstack-clash-protection' <<<"$producers")
        [[ -n $producers && $without -eq 0 ]] || fail "$without unit(s) of kidsum without -fstack-clash-protection"
    fi
else
    fail "hardening-check is not installed (package devscripts)"
fi

if command -v lintian >/dev/null 2>&1; then
    # lintian refuses nothing as root but says so; its tags are what counts.
    lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian reports errors"
    grep -E '^[EW]: ' "$work/lintian.log"
    echo "lintian done: ${SECONDS}s"
else
    echo "note: lintian is not installed, the package is not judged"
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
