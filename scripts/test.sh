#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The kidsum authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds with warnings as errors and runs every test.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
source scripts/deps.sh
ensure_packages "${build_packages[@]}" "${run_packages[@]}" "${headless_packages[@]}" \
    "${test_packages[@]}" "${deb_packages[@]}"

cmake --preset ci >/dev/null
cmake --build --preset ci
ctest --preset ci
