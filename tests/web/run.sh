#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The page in real browsers from Debian: Chromium (through the DevTools
# protocol) and Firefox ESR (through WebDriver BiDi), both headless and driven
# by puppeteer-core, which downloads no browser; and WebKitGTK's MiniBrowser,
# the engine of every iPad browser, in Xvfb, through its WebDriver
# (tests/web/webdriver.mjs). Serves FOLDER on a free port of
# this machine only, runs every case of tests/web/cases.mjs in each engine,
# prints PASS or FAIL for each case and engine, and keeps the screenshots in
# build/web-shots/<engine>/.
#
#   bash tests/web/run.sh FOLDER      FOLDER: the page, as scripts/web.sh
#                                     builds it (build/web)
#
# The title, version and website base the cases expect are the build's, from
# FOLDER/CMakeCache.txt, or else from KIDSUM_TITLE, KIDSUM_VERSION and
# KIDSUM_MAIN_BASE. Installs what is missing (tests/web/browsers.sh).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/../.." && pwd)
[[ $# -eq 1 ]] || { echo "usage: bash tests/web/run.sh FOLDER" >&2; exit 2; }
folder=$(cd "$1" && pwd)
for file in index.html kidsum.js kidsum.wasm qtloader.js help.htm; do
    [[ -f $folder/$file ]] || { echo "no $file in $folder: run bash scripts/web.sh first" >&2; exit 1; }
done

# shellcheck source=../../scripts/deps.sh
source "$top/scripts/deps.sh"
source "$here/browsers.sh"
ensure_web_tools

fact() { [[ -f $folder/CMakeCache.txt ]] && sed -n "s/^$1:[A-Z]*=//p" "$folder/CMakeCache.txt"; }
export KIDSUM_TITLE KIDSUM_VERSION KIDSUM_MAIN_BASE
KIDSUM_TITLE=$(fact CMAKE_PROJECT_DESCRIPTION || echo "${KIDSUM_TITLE:-}")
KIDSUM_VERSION=$(fact CMAKE_PROJECT_VERSION || echo "${KIDSUM_VERSION:-}")
KIDSUM_MAIN_BASE=$(fact KIDSUM_MAIN_BASE || echo "${KIDSUM_MAIN_BASE:-}")
for name in KIDSUM_TITLE KIDSUM_VERSION KIDSUM_MAIN_BASE; do
    [[ -n ${!name} ]] || { echo "$name: not in $folder/CMakeCache.txt nor set" >&2; exit 1; }
done

# The zip a school puts on its server carries the page's source beside the
# page, and its notices say under which licence and where that source is.
python3 - "$folder/kidsum-$KIDSUM_VERSION-web.zip" "$KIDSUM_VERSION" <<'CHECK'
import io, sys, tarfile, zipfile
path, version = sys.argv[1:]
top, tarball = f"kidsum-{version}-web/", f"kidsum-{version}.tar.xz"
with zipfile.ZipFile(path) as z:
    names = set(z.namelist())
    faults = [f"no {top}{n}" for n in ("index.html", tarball, "NOTICES.txt") if top + n not in names]
    if not faults:
        notices = z.read(top + "NOTICES.txt").decode("utf-8-sig")
        faults += [f"NOTICES.txt does not name {n}" for n in
                   ("GNU General Public License", "licenses/GPL-3.0.txt", tarball) if n not in notices]
        with tarfile.open(fileobj=io.BytesIO(z.read(top + tarball))) as t:
            if f"kidsum-{version}/CMakeLists.txt" not in t.getnames():
                faults.append(f"{tarball} holds no kidsum-{version}/CMakeLists.txt")
for fault in faults:
    print("FAIL: the zip:", fault)
sys.exit(1 if faults else print(f"PASS the zip: the page with {tarball} and its notices"))
CHECK

shots=$top/build/web-shots
mkdir -p "$shots"
web_server=
trap '[[ -n $web_server ]] && kill "$web_server" 2>/dev/null; wait 2>/dev/null' EXIT
serve_folder "$folder" "$shots/server.log"
url=$web_url

began=$(date +%s)
failed=0
# Prints the engine's name and version, then runs the cases in it. WebKit's
# MiniBrowser has no headless mode: it gets a screen of its own that holds
# the largest page the cases ask for, and a bus of its own, so that no
# helper of GLib's stays behind.
cases_in() {
    local engine=$1 run=(timeout 900 node "$here/cases.mjs" --engine "$1" --url "$url" --shots "$shots")
    case $engine in
        chromium) echo "--- chromium ($(/usr/bin/chromium --version))" ;;
        firefox) echo "--- firefox ($(/usr/bin/firefox-esr --version))" ;;
        webkit)
            echo "--- webkit (WebKitGTK $(dpkg-query -W -f='${Version}' libwebkit2gtk-4.1-0), MiniBrowser)"
            run=(xvfb-run -a -s '-screen 0 2560x1600x24' dbus-run-session -- "${run[@]}") ;;
    esac
    "${run[@]}"
}

for engine in chromium firefox webkit; do
    step=$(date +%s)
    rm -rf "${shots:?}/$engine"
    cases_in "$engine" || failed=1
    echo "$engine: $(( $(date +%s) - step )) s"
done
echo "web tests: $(( $(date +%s) - began )) s; screenshots in $shots"
[[ $failed -eq 0 ]] && echo "web tests: all passed" || echo "web tests: FAILED"
exit "$failed"
