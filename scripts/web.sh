#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The program for the browser: built with Debian 13's emscripten against Qt
# for WebAssembly, in the minimal Debian 13 root that scripts/windows.sh
# keeps in the cache folder, into a folder of static files, build/web.
#
#   bash scripts/web.sh          builds the Qt for WebAssembly into its cache
#                  folder when it is missing or stale (once; it takes a
#                  while), then the page: index.html, kidsum.js, kidsum.wasm,
#                  Qt's qtloader.js and help.htm in build/web, and the zip of
#                  them with the licences, kidsum-<version>-web.zip, with its
#                  build record beside it; prints what a browser downloads,
#                  raw, gzip and brotli, and the zip's size and SHA-256
#   bash scripts/web.sh test     builds the page as above, then runs the
#                  web tests (tests/web/run.sh) in the browsers of this
#                  machine
#   bash scripts/web.sh reproducible   builds the page twice in two fresh
#                  clones of the commit and compares the zips
#   bash scripts/web.sh bench [ROUNDS]  builds the page as above and the
#                  benchmark's two pages, the program's and a fair floor's,
#                  in build/web/bench, then runs the browser's benchmark
#                  (benchmarks/web.sh) in Chromium
#   bash scripts/web.sh check  says whether the cached Qt for WebAssembly
#                  is current (built from the qt6-base that Debian serves
#                  now, with the emscripten installed now), STALE or missing;
#                  fails unless current
#   bash scripts/web.sh serve [PORT]   serves build/web on this machine
#                  only (127.0.0.1, port 8000 unless given) and prints the
#                  address; needs only python3
#
# The build needs root (through sudo when not root): it makes the root and
# runs in it.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
source scripts/deps.sh
source scripts/web/qt-cache.sh
mode=build
[[ ${1:-} =~ ^(build|test|bench|check|serve|reproducible)$ ]] && { mode=$1; shift; }

if [[ $mode == serve ]]; then
    port=${1:-8000}
    [[ -f build/web/index.html && -f build/web/kidsum.wasm ]] || {
        echo "no page in build/web: run bash scripts/web.sh first" >&2
        exit 1
    }
    echo "The page: http://127.0.0.1:$port/ (Ctrl+C ends serving)"
    exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
fi
rounds=
[[ $mode == bench && $# -eq 1 ]] && { rounds=$1; shift; }
[[ $# -eq 0 ]] || { echo "usage: bash scripts/web.sh [test | bench [ROUNDS] | check | reproducible | serve [PORT]]" >&2; exit 2; }

# Everything below runs in the Debian 13 root, where emscripten, Node.js and
# the tools of the host Qt are Debian's own packages; the source tree and the
# cache folder appear there at the same paths.
if [[ ! -f /etc/kidsum-windows-root ]]; then
    [[ $(id -u) -eq 0 ]] || exec sudo bash "$0" "$mode" $rounds
    inner=build
    [[ $mode =~ ^(reproducible|bench|check)$ ]] && inner=$mode
    in_build_root "$top" -- bash "$top/scripts/web.sh" "$inner"
    # The browsers run on this machine, against the folder just built.
    case $mode in
    test) exec bash tests/web/run.sh "$top/build/web" ;;
    bench) exec bash benchmarks/web.sh "$top/build/web" $rounds ;;
    esac
    exit
fi

# (Qt's tools want a UTF-8 locale; the root's environment names none.)
export LC_ALL=C.UTF-8
# The root follows Debian 13 (its deb-src lines give Qt's source).
# The host Qt's tools and Qt's Chinese catalogue (build_packages), and the
# Noto faces that the program's own faces are cut from.
update_build_root "${build_packages[@]}" "${web_packages[@]}" fonts-noto-cjk

if [[ $mode == check ]]; then
    served=$(debian_source_version "$web_qt_source")
    use_web_qt "$served"
    if web_qt_folder_current "$web_qt_prefix"; then
        echo "current: web, Qt from $web_qt_source $served with emscripten $(web_emscripten_installed)"
        exit 0
    elif [[ -n $(web_qt_cached_folders) ]]; then
        echo "STALE: web, the cached Qt ($(web_qt_cached_folders | xargs -n1 basename | paste -sd ' '))" \
             "was built from an older $web_qt_source than $served or another emscripten" \
             "than $(web_emscripten_installed), which Debian serves now"
    else
        echo "missing: web, no Qt for WebAssembly cached; Debian serves $web_qt_source $served"
    fi
    exit 1
fi

began=$(date +%s)
bash scripts/web/build-qt.sh
use_web_qt "$(debian_source_version "$web_qt_source")"
export KIDSUM_QT_WEB=$web_qt_prefix

# Configures and builds the page of the tree $1 in $1/build/web.
build_page() {
    (cd "$1" && cmake --preset web >/dev/null && cmake --build --preset web)
}
zip_of() { echo "$1/build/web/kidsum-$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$1/build/web/CMakeCache.txt")-web.zip"; }

if [[ $mode == reproducible ]]; then
    work=$(mktemp -d /tmp/kidsum-reproducible.XXXXXX)
    trap 'rm -rf "$work"' EXIT
    commit=$(git -c safe.directory='*' -C "$top" rev-parse HEAD)
    for clone in "$work/first" "$work/second-build-elsewhere/clone"; do
        git -c safe.directory='*' clone -q "$top" "$clone"
        git -C "$clone" checkout -q "$commit"
        # The second clone's files are dated otherwise.
        [[ $clone == "$work/first" ]] || find "$clone" -exec touch -h -d '2001-02-03 04:05:06' {} +
        step=$(date +%s)
        build_page "$clone" >"$clone.log" 2>&1 || {
            echo "the build in $clone failed:" >&2
            tail -40 "$clone.log" >&2
            exit 1
        }
        echo "built in $clone: $(( $(date +%s) - step )) s"
    done
    status=0
    first=$(zip_of "$work/first")
    for file in "$first" "${first%.zip}.buildinfo" "$work/first/build/web/kidsum.wasm"; do
        compare_builds "$file" "$work/second-build-elsewhere/clone/build/web/$(basename "$file")" || status=1
    done
    exit $status
fi

step=$(date +%s)
build_page "$top"
echo "the page in build/web: $(( $(date +%s) - step )) s"
if [[ $mode == bench ]]; then
    cmake --build --preset web --target kidsum_web_bench
    exit
fi

# What a browser downloads, as it comes from the folder and as a server
# that compresses sends it.
total=(0 0 0)
printf '%-16s %10s %10s %10s\n' file bytes gzip brotli
for name in index.html kidsum-page.css kidsum-page.js kidsum-32.png qtloader.js kidsum.js kidsum.wasm; do
    file=build/web/$name
    sizes=("$(stat -c %s "$file")" "$(gzip -9nc "$file" | wc -c)" "$(brotli -c -q 11 "$file" | wc -c)")
    printf '%-16s %10d %10d %10d\n' "$name" "${sizes[@]}"
    for i in 0 1 2; do total[i]=$(( total[i] + sizes[i] )); done
done
printf '%-16s %10d %10d %10d\n' together "${total[@]}"
package=$(zip_of "$top")
[[ -f $package ]] || { echo "the build made no $package" >&2; exit 1; }
echo "$package: $(stat -c %s "$package") bytes, SHA-256 $(sha256sum "$package" | cut -d' ' -f1)"
echo "scripts/web.sh: $(( $(date +%s) - began )) s"
