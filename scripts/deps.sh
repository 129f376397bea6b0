# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian 12 and 13 packages the project needs (the same names on both), and a
# function that installs the ones that are missing. Sourced by scripts/run.sh,
# scripts/test.sh and .ci/run.

# To build: compiler, CMake, Qt 6 Widgets with its tools, Qt's own texts in
# Chinese, which the build lays beside the program, and fontTools, which cuts
# the program's own faces from fonts-noto-cjk (below).
build_packages=(g++ cmake ninja-build pkgconf qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev
                qt6-translations-l10n python3-fonttools)
# To run: the Qt runtime comes with the dev packages; Chinese glyphs and the
# desktop's browser opener are not.
run_packages=(fonts-noto-cjk xdg-utils)
# To run without a display: a virtual one, and the tools that drive and shoot it.
headless_packages=(xvfb xauth xdotool imagemagick jwm)
# To test: the above, the help page validator, and what the end-to-end suite
# reads the window through (the accessibility bus), hardening-check
# (devscripts) for the Debian package, reuse, which checks that every file
# states its licence, and git, which names the commit a clone's tests build.
test_packages=(tidy dbus dbus-x11 at-spi2-core gir1.2-atspi-2.0 python3-gi python3
               desktop-file-utils appstream strace reuse
               lintian devscripts binutils-mingw-w64-i686
               clang libclang-rt-dev git)

# To build the Debian package: what every Debian build has (build-essential)
# and the Build-Depends of debian/control, read from there so that they are
# written once; the virtual debhelper-compat is installed as debhelper.
deb_build_depends() {
    local control
    control="$(dirname "${BASH_SOURCE[0]}")/../debian/control"
    awk '/^Build-Depends:/ { on = 1; sub(/^Build-Depends:/, ""); print; next }
         on && /^[ \t]/ { print; next }
         { on = 0 }' "$control" |
        tr ',' '\n' | sed -e 's/[(<[].*//' -e 's/[[:space:]]//g' -e 's/^debhelper-compat$/debhelper/' | xargs
}
read -ra deb_packages <<<"build-essential $(deb_build_depends)"
# To make and judge the source and binary packages (scripts/deb.sh): git
# archive makes the source tarball, lintian judges what is built.
deb_tools=(git xz-utils lintian)

# To build the Windows program and test it under Wine, in the Debian 13 root
# that scripts/windows.sh makes: the MinGW-w64 cross-compilers of both lines
# (64-bit for Qt 6, 32-bit for Qt 5.15), the source package tools (each Qt
# for Windows is built from Debian's own source), Qt 5's Chinese catalogue
# (Qt 6's is in build_packages), Wine with its 32-bit half, and NSIS for the
# installers; git, which gives the packages the commit's time.
# wine32 needs the i386 architecture, which windows.sh adds.
windows_packages=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix mingw-w64-tools
                  dpkg-dev xz-utils qttranslations5-l10n wine wine64 wine32:i386 nsis zip git)

# To build the program for the browser, in the same Debian 13 root: emscripten
# (it brings its clang, lld and binaryen), Node.js, which runs emscripten's
# JavaScript parts and the wasm test programs, the source package tools (Qt
# for WebAssembly is built from Debian's own qt6-base; Qt 6's tools are in
# build_packages), brotli for the sizes a web server sends, and git, which
# gives the zip the commit's time.
web_packages=(emscripten nodejs dpkg-dev xz-utils brotli git)

ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        if [[ $(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null) != "install ok installed" ]]; then
            missing+=("$pkg")
        fi
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    local sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Compares two builds of one package, byte for byte: prints "same: NAME
# SHA-256", or "DIFFER: NAME" with diffoscope's account (installed then).
# Returns 1 when they differ. Used by scripts/reproducible.sh and windows.sh.
compare_builds() {
    local a=$1 b=$2
    if cmp -s "$a" "$b"; then
        echo "same: $(basename "$a") $(sha256sum "$a" | cut -d' ' -f1)"
        return 0
    fi
    echo "DIFFER: $(basename "$a")"
    ensure_packages diffoscope-minimal
    # (The whole account goes to a file first: head on a pipe would end
    # diffoscope with SIGPIPE.)
    diffoscope --text "$a.diffoscope" "$a" "$b" || true
    sed -n 1,200p "$a.diffoscope"
    return 1
}
