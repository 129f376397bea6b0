# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The browsers and the tools that drive them, and a server of a folder on
# this machine only: for the web tests (tests/web/run.sh) and the browser's
# benchmark (benchmarks/web.sh). Sourced; needs scripts/deps.sh sourced.

web_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Installs what is missing: the browsers, Node.js and npm with apt-get (Node.js
# may come from elsewhere than Debian, with npm), puppeteer-core and the
# picture decoders with npm ci into tests/web/node_modules (exact versions,
# from package-lock.json), again only when the lock file has changed.
ensure_web_tools() {
    local missing=() stamp=$web_tools/node_modules/.installed-lock.json
    [[ -x /usr/bin/chromium ]] || missing+=(chromium)
    [[ -x /usr/bin/firefox-esr ]] || missing+=(firefox-esr)
    # Debian 13's name for it is webkitgtk-webdriver; the old one stays as
    # a package that brings it.
    [[ -x /usr/bin/WebKitWebDriver ]] || missing+=(webkit2gtk-driver)
    command -v xvfb-run >/dev/null || missing+=(xvfb xauth)
    command -v dbus-run-session >/dev/null || missing+=(dbus-daemon)
    command -v node >/dev/null || missing+=(nodejs)
    command -v npm >/dev/null || missing+=(npm)
    command -v python3 >/dev/null || missing+=(python3)
    [[ ${#missing[@]} -eq 0 ]] || ensure_packages "${missing[@]}"
    if ! cmp -s "$web_tools/package-lock.json" "$stamp"; then
        (cd "$web_tools" && npm ci --no-audit --no-fund --loglevel=error)
        cp "$web_tools/package-lock.json" "$stamp"
    fi
}

# Serves folder $1 on a free port of 127.0.0.1 in the background, its log in
# file $2; sets web_server (its process, for the caller to end) and web_url.
serve_folder() {
    local folder=$1 log=$2 out port=
    out=$(mktemp /tmp/kidsum-web-server.XXXXXX)
    # Port 0: the system picks a free one, which the server names.
    python3 -u -m http.server --bind 127.0.0.1 --directory "$folder" 0 >"$out" 2>"$log" &
    web_server=$!
    for _ in $(seq 100); do
        port=$(sed -n 's/^Serving HTTP on .* port \([0-9]*\) .*/\1/p' "$out")
        [[ -n $port ]] && break
        kill -0 "$web_server" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$out"
    [[ -n $port ]] || { echo "the web server did not start" >&2; cat "$log" >&2; return 1; }
    web_url=http://127.0.0.1:$port
    echo "serving $folder at $web_url"
}
