#!/usr/bin/env bash
# The page in real browsers from Debian, headless: Chromium (through the
# DevTools protocol) and Firefox ESR (through WebDriver BiDi), both driven by
# puppeteer-core, which downloads no browser. Serves FOLDER on a free port of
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

shots=$top/build/web-shots
mkdir -p "$shots"
web_server=
trap '[[ -n $web_server ]] && kill "$web_server" 2>/dev/null; wait 2>/dev/null' EXIT
serve_folder "$folder" "$shots/server.log"
url=$web_url

began=$(date +%s)
failed=0
for engine in chromium firefox; do
    step=$(date +%s)
    rm -rf "${shots:?}/$engine"
    echo "--- $engine ($("/usr/bin/$([[ $engine == chromium ]] && echo chromium || echo firefox-esr)" --version 2>/dev/null))"
    status=0
    timeout 900 node "$here/cases.mjs" --engine "$engine" --url "$url" --shots "$shots" || status=$?
    [[ $status -eq 0 ]] || failed=1
    echo "$engine: $(( $(date +%s) - step )) s"
done
echo "web tests: $(( $(date +%s) - began )) s; screenshots in $shots"
[[ $failed -eq 0 ]] && echo "web tests: all passed" || echo "web tests: FAILED"
exit "$failed"
