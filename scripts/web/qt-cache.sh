# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The web line's Qt: Qt 6.8.2 for WebAssembly, static and without threads,
# built from Debian 13's own qt6-base source with Debian 13's emscripten in
# the cached Debian 13 root (the one scripts/windows.sh makes); where it lives
# and how to tell it is complete and current. Sourced by scripts/web/build-qt.sh
# and by the program's web build.
#
# Keyed, as the Windows lines are, by the full Debian version of the source
# (qt-6.8.2+dfsg-9+deb13u2-wasm): a newer revision is built into a new folder
# and the older ones go once it is complete. Static wasm libraries only link
# with the emscripten that compiled them, so the folder also records the
# emscripten package it was built with, and a new one builds it again.
#
# Qt's CMake files find emscripten through an emsdk: $EMSDK/.emscripten names
# EMSCRIPTEN_ROOT relative to $EMSDK. Debian installs emscripten under
# /usr/share/emscripten instead, so each Qt carries a small folder of that
# shape (emsdk/ in its prefix) that points there; the program's build sets
# EMSDK to it as the Qt build does (web_use_emsdk). It lives in the prefix so
# that it is made, checked and removed with the Qt that needs it.
source "$(dirname "${BASH_SOURCE[0]}")/../windows/qt-cache.sh"
web_qt_version=$qt6_version
web_qt_source=qt6-base
web_qt_suffix=wasm
# Debian 13 ships emscripten 3.1.69; Qt 6.8 was tested with 3.1.56 and warns
# about any other version, which is all it does.
web_emscripten_root=/usr/share/emscripten
web_emscripten_tested=3.1.69
web_emscripten_recommended=3.1.56
web_emscripten_stamp_name=.kidsum-emscripten

# Sets, given Debian's full version of qt6-base as $1, web_qt_prefix,
# web_qt_work and web_emsdk.
use_web_qt() {
    web_qt_prefix=$kidsum_cache/qt-$1-$web_qt_suffix
    web_qt_work=$web_qt_prefix-work
    web_emsdk=$web_qt_prefix/emsdk
}

# Whether the Qt in folder $1 is built and installed whole: the modules the
# program and its tests use, the browser's platform plug-in, the JPEG reader,
# the CMake package, the emsdk folder and both stamps.
web_qt_folder_complete() {
    [[ -f $1/$qt_stamp_name && -f $1/$web_emscripten_stamp_name && -f $1/emsdk/.emscripten
       && -f $1/lib/libQt6Widgets.a && -f $1/lib/libQt6Test.a
       && -f $1/plugins/platforms/libqwasm.a && -f $1/plugins/imageformats/libqjpeg.a
       && -f $1/lib/cmake/Qt6/Qt6Config.cmake && -x $1/bin/qt-cmake ]]
}

# Prints the complete cached Qt for WebAssembly folders, if any (normally one).
web_qt_cached_folders() {
    local folder
    for folder in "$kidsum_cache"/qt-"$web_qt_version"+*-"$web_qt_suffix"; do
        web_qt_folder_complete "$folder" && echo "$folder"
    done
    return 0
}

# In the root: Debian's version of the emscripten package installed there.
web_emscripten_installed() {
    dpkg-query -W -f='${Version}' emscripten 2>/dev/null
}

# In the root: whether the Qt in folder $1 is complete and was built with the
# emscripten installed now.
web_qt_folder_current() {
    web_qt_folder_complete "$1" &&
        [[ $(cat "$1/$web_emscripten_stamp_name") == "$(web_emscripten_installed)" ]]
}

# Makes the emsdk-shaped folder $1 that points to Debian's emscripten.
# (Qt reads the first quoted path after EMSCRIPTEN_ROOT in .emscripten, and
# appends it to $EMSDK; emcc itself keeps reading Debian's own config.)
web_make_emsdk() {
    mkdir -p "$1/upstream"
    ln -sfn "$web_emscripten_root" "$1/upstream/emscripten"
    cat >"$1/.emscripten" <<'EOF'
# Shaped as an emsdk for the CMake files of Qt for WebAssembly, which find
# emscripten through it; upstream/emscripten is Debian's emscripten.
EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'
EOF
}

# Exports EMSDK for the Qt in folder $1 (for its CMake files, at configure
# time and in qt_add_executable).
web_use_emsdk() {
    export EMSDK=$1/emsdk
}
