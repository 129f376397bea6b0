#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Every file of the source tree says under which licence it is, in its own
# header or in .reuse/dep5: `reuse lint`, Debian's REUSE tool. $1 is the
# source tree. In a git checkout reuse skips what git ignores (the build
# folders); in an unpacked source tarball, which has no git, it lints a copy
# of the tree without them.
set -euo pipefail
tree=$1
if ! git -C "$tree" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    copy=$(mktemp -d)
    trap 'rm -rf "$copy"' EXIT
    tar -C "$tree" --exclude='./build*' --exclude=__pycache__ -cf - . | tar -C "$copy" -xf -
    tree=$copy
fi
cd "$tree"
reuse lint
