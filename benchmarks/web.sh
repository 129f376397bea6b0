#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The browser's benchmark: the program's page against a fair floor's (a bare
# window of the same Qt with one Chinese label and one 42-point digit,
# benchmarks/fair_floor.cpp), as scripts/web.sh bench builds them in
# FOLDER/bench. Headless Chromium, each load with an empty cache, from a
# server on this machine, the two pages in turn for ROUNDS rounds (default
# 30: with 15, the ratio of the medians moved by 0.04 from run to run): the
# time to the first frame and the bytes downloaded, raw and gzip, against the
# goals. Prints a Markdown report and keeps it in
# FOLDER/bench/benchmarks-web.md.
#
#   bash benchmarks/web.sh FOLDER [ROUNDS]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[[ $# -ge 1 && $# -le 2 ]] || { echo "usage: bash benchmarks/web.sh FOLDER [ROUNDS]" >&2; exit 2; }
folder=$(cd "$1" && pwd)
rounds=${2:-30}
for page in program floor; do
    [[ -f $folder/bench/$page/kidsum.wasm ]] || {
        echo "no $folder/bench/$page/kidsum.wasm: run bash scripts/web.sh bench" >&2
        exit 1
    }
done
source "$top/scripts/deps.sh"
source "$top/tests/web/browsers.sh"
ensure_web_tools

web_server=
trap '[[ -n $web_server ]] && kill "$web_server" 2>/dev/null; wait 2>/dev/null' EXIT
serve_folder "$folder/bench" "$folder/bench/server.log"
node "$top/benchmarks/web_first_paint.mjs" "$web_url" "$rounds" program floor >"$folder/bench/results.json"
report=$folder/bench/benchmarks-web.md
{
    echo "Machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'), load average $(cut -d' ' -f1-3 /proc/loadavg) after the rounds"
    echo "$(/usr/bin/chromium --version 2>/dev/null), headless; $rounds rounds, each page loaded with an empty cache"
    echo "Command: bash scripts/web.sh bench (then bash benchmarks/web.sh $1 $rounds)"
    echo
    python3 "$top/benchmarks/web_table.py" "$folder/bench/results.json" "$folder/bench" \
        "$top/assets/img" "$folder"/fonts/kidsum-*.otf
} | tee "$report"
echo
echo "Report kept in $report"
